// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the error box shows for them.
#include "window_error.h"

#include <string>

namespace {
// Gives WindowErrc values their category name and texts; any value the switch does not list, such
// as 0, gets the fallback text.
class WindowCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "tarnwick window"; }
    std::string message(int value) const override {
        switch (static_cast<WindowErrc>(value)) {
        case WindowErrc::noInputChosen:
            return "No input file chosen";
        }
        return "Unknown error";
    }
};
} // namespace

// A function-local static makes one category object for the program, and error codes compare their
// categories by its address.
const std::error_category& windowCategory() {
    static const WindowCategory category;
    return category;
}

std::error_code make_error_code(WindowErrc e) {
    return {static_cast<int>(e), windowCategory()};
}
