// The lines a scan adds to the log, in the exact form users and their scripts know.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

inline constexpr const char* kFinishedLine = "Finished";
inline constexpr const char* kBreakLine = "Break";

std::string setupLine(const std::string& inputPath, const std::string& methodLabel);
std::string trackLine(unsigned track);
std::string beginLine(std::int64_t offset);
std::string endLine(std::int64_t offset);

} // namespace tarnwick
