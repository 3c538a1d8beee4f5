// The program the end-to-end tests run, and the folders of discs authored for them.
#pragma once

#include <string>

namespace tarnwick::testing {

inline const std::string kCli = TARNWICK_CLI;
inline const std::string kDiscs = TARNWICK_DISCS;
inline const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

} // namespace tarnwick::testing
