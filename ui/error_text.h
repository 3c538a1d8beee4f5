// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A file error as the window tells it, in the user's language: from the error's kind and path,
// never from the engine's English text.
#pragma once

#include <QString>

namespace tarnwick {
class FileError;
}

// Why the operation failed, as the system or the engine's kind of error says it.
QString errorReason(const tarnwick::FileError& error);
// The path, with the sheet's line when one is at fault, then the reason: the error box's text.
QString errorText(const tarnwick::FileError& error);
