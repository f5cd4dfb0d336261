# The two commands of the contract: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench test-native test-web test-browser test-app test-app-load test-load test-bench clean

# Whole-app tests that tell only with every core busy: they run in the load stages alone.
LOAD_ONLY_APP_TESTS = tests/app/window_sizes.test.mjs
# The whole-app tests of the window's sizes and focus, which must hold on a busy machine too.
WINDOW_APP_TESTS = tests/app/window_protocol.test.mjs $(LOAD_ONLY_APP_TESTS) tests/app/window_focus.test.mjs \
	tests/app/single_instance.test.mjs tests/app/first_show.test.mjs \
	tests/app/quit_shortcut.test.mjs tests/app/due_notification_click.test.mjs
# Whole-app tests that click and type into panels soon after they open: the tools (the PDF tools
# and the others), the notebook and its time tab, typed dates and the directory.
PANEL_APP_TESTS = tests/app/pdf_tool.test.mjs tests/app/encode_colour_qr_tools.test.mjs \
	tests/app/memo_panel.test.mjs tests/app/time_tab.test.mjs tests/app/typed_dates.test.mjs \
	tests/app/nav_panel.test.mjs
LOAD_RUNS ?= 20
# The whole-app test files run several at once, each with its own X display and bar: they mostly
# wait (for the window manager, the engine, a timer). Three at once, or half the cores if fewer.
APP_JOBS ?= $(shell n=$$(( $$(nproc) / 2 )); [ $$n -gt 3 ] && n=3; [ $$n -lt 1 ] && n=1; echo $$n)
# Whole-app tests that spend most of their time waiting (for the page's minute timer, for the
# engine to let go of an idle bar's picture): they run beside the others, their output printed
# after them.
WAITING_APP_TESTS = tests/app/due_notification.test.mjs tests/app/bar_picture.test.mjs

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vantudesk

test: build
	$(MAKE) --no-print-directory test-native test-web test-browser test-app test-app-load test-bench

test-native:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-web:
	cd web && npm test --silent

test-browser:
	cd web && node tests/browser/run.mjs

test-app:
	@waiting=$$(mktemp); \
	node --test --test-concurrency=1 $(WAITING_APP_TESTS) >$$waiting 2>&1 & waiter=$$!; \
	node --test --test-concurrency=$(APP_JOBS) $(filter-out $(WAITING_APP_TESTS) $(LOAD_ONLY_APP_TESTS),$(wildcard tests/app/*.test.mjs)); rest=$$?; \
	wait $$waiter; waited=$$?; \
	echo "--- $(WAITING_APP_TESTS), run beside the others:"; cat $$waiting; rm -f $$waiting; \
	test $$rest -eq 0 && test $$waited -eq 0

# The window and focus tests once more, with every core kept busy beside the bar.
test-app-load:
	VANTU_TEST_LOAD=1 node --test --test-concurrency=1 $(WINDOW_APP_TESTS)

# Those and the panel tests, LOAD_RUNS times in a row: every run is made, and any failed run fails
# the target.
test-load: build
	@failed=0; for run in $$(seq 1 $(LOAD_RUNS)); do \
	  echo "test-load: run $$run of $(LOAD_RUNS), every core busy"; \
	  VANTU_TEST_LOAD=1 node --test --test-concurrency=1 $(WINDOW_APP_TESTS) $(PANEL_APP_TESTS) || failed=$$((failed + 1)); \
	done; \
	echo "test-load: $$failed of $(LOAD_RUNS) runs failed"; \
	test $$failed -eq 0

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	bench/run.sh $(BUILD)

# Every benchmark built and run once: fails when one does not build, crashes or prints no figure.
test-bench:
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	BENCH_QUICK=1 bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) web/dist
