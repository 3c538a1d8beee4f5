// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A BagIt 1.0 bag (RFC 8493) around a scan's outputs, the way archives move files between
// systems: the outputs under data/, their SHA-256 and MD5 manifests from the digests taken as
// they were written, bag-info.txt, and the scan's report as a tag file.
#pragma once

#include "scan/scan_outcome.h"

#include <string>
#include <vector>

namespace tarnwick {

struct BagField {
    std::string key;
    std::string value;
};

// The name of the report inside a bag: a tag file beside the manifests.
inline constexpr const char* kBagReportName = "tarnwick-report.json";

// Where a bag at dir keeps its payload: the outputs' base goes under it.
std::string bagPayloadFolder(const std::string& dir);

// Writes the tag files of the bag at dir once its payload (outputs, every one under data/ with
// both digests) and its report are in place: bagit.txt last but one, and tagmanifest-sha256.txt
// last, so that a bag cut short by a failure never validates. date: YYYY-MM-DD. Throws
// FileError.
void finishBag(const std::string& dir, const std::vector<OutputFile>& outputs,
               const std::vector<BagField>& info, const std::string& date);

} // namespace tarnwick
