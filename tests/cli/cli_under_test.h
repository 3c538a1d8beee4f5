// The program the end-to-end tests run, and the folder of discs authored for them.
#pragma once

#include <string>

namespace tarnwick::testing {

inline const std::string kCli = TARNWICK_CLI;
inline const std::string kDiscs = TARNWICK_DISCS;

} // namespace tarnwick::testing
