#pragma once
#include <memory>

#include "audio/capture_service.hpp"

namespace vantu {

// The system's microphone through PortAudio. PortAudio is initialised at each look for the
// default device (its device list is fixed at initialisation) and terminated once the device
// and its stream are gone. It has no default sample format: streams take F32.
std::shared_ptr<AudioCaptureService> portaudio_capture_service();

}  // namespace vantu
