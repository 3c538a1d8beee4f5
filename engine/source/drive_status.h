// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the kernel says of a CD drive node: is there a drive, and a disc ready in it.
#pragma once

#include <string>
#include <system_error>

namespace tarnwick {

// Empty when path is a CD drive with a disc ready, or one that cannot tell; otherwise
// TarnwickErrc::noDrive, notADrive or noDisc, or the system's reason (e.g. permission denied).
std::error_code driveProblem(const std::string& path) noexcept;

} // namespace tarnwick
