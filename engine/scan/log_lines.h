// The lines a scan adds to the log, in the exact form users and their scripts know.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

inline constexpr const char* kFinishedLine = "Finished";
inline constexpr const char* kBreakLine = "Break";

std::string setupLine(const std::string& inputPath, const std::string& methodLabel);
std::string trackLine(unsigned track);
std::string itemLine(unsigned item);
std::string beginLine(std::int64_t offset);
std::string endLine(std::int64_t offset);
std::string cutLine(std::int64_t sectors);
std::string damageLine(std::int64_t sectors, std::int64_t firstAt);
std::string nothingFoundLine(const std::string& reason);
std::string driveLine(std::int64_t recovered, std::int64_t damaged);

// A path as it may stand in one log line: control characters shown as \n, \t or \xNN so
// a name can never make one line into several.
std::string printablePath(const std::string& path);

} // namespace tarnwick
