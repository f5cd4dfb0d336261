#pragma once
#include <string>

namespace vantu {

// The status as its three-digit code, one blank and the standard reason phrase, for example
// "404 Not Found"; a code without a phrase reads "599 <unknown status code>".
std::string status_with_reason(int status);

}  // namespace vantu
