#pragma once

namespace vantu {

// The whole life of the process; it never returns.
[[noreturn]] void run();

}  // namespace vantu
