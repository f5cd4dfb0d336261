#pragma once
// The payload of the cloud functions that take only the user id ("getUserProfile",
// "getBookmarks").
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/record.hpp"

namespace vantu {

struct UidRequest {
  std::string uid;

  static constexpr std::string_view record_name = "UidRequest";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("uid", &UidRequest::uid)};
  }
};

}  // namespace vantu
