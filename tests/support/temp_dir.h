// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch folder that is removed with everything in it when the test ends.
#pragma once

#include "base/utf8_path.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace tarnwick::testing {

class TempDir {
  public:
    // A new folder of a random name, as mkdtemp makes, on Windows too.
    TempDir() {
        std::random_device random;
        for (int attempt = 0; path_.empty(); ++attempt) {
            const std::filesystem::path tried =
                std::filesystem::temp_directory_path() / ("tarnwick-" + std::to_string(random()));
            if (std::filesystem::create_directory(tried))
                path_ = tried;
            else if (attempt == 100)
                throw std::runtime_error("no new temporary folder");
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    // UTF-8 in and out, on Windows too.
    std::string operator/(const std::string& name) const {
        return utf8Text(path_ / utf8Path(name));
    }

  private:
    std::filesystem::path path_;
};

} // namespace tarnwick::testing
