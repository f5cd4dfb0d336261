#pragma once
// Ends the worker's recording and stores it as the 16 kHz mono recording file.
#include <expected>
#include <filesystem>
#include <string>

#include "audio/audio_worker.hpp"
#include "util/clock.hpp"

namespace vantu {

// "vantu_voice_{ms}.wav" in TMPDIR, else the system's shared temporary folder.
std::filesystem::path recording_file_path(const Clock& clock);

// Answers the path of the finished recording file, or the error text.
std::expected<std::filesystem::path, std::string> stop_recording(AudioWorker& worker, const Clock& clock);

}  // namespace vantu
