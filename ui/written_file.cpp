// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs grouped by the file they went to.
#include "written_file.h"

#include "scan/output_names.h"

#include <QFile>
#include <algorithm>

std::vector<WrittenFile> filesWritten(const tarnwick::ScanOutcome& outcome,
                                      const std::vector<std::string>& bases, bool singleOutput) {
    std::vector<WrittenFile> files;
    const std::size_t known = std::min(outcome.runs.size(), bases.size());
    for (std::size_t i = 0; i < known; ++i) {
        const tarnwick::RunSummary& run = outcome.runs[i];
        // A disc's segment items go to files of their own, which the run names.
        const std::string output = run.output.empty()
                                       ? tarnwick::outputName(bases[i], singleOutput, run.track)
                                       : run.output;
        const QString path = QFile::decodeName(output.c_str());
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const WrittenFile& f) { return f.path == path; });
        if (file == files.end()) {
            WrittenFile written;
            written.path = path;
            if (run.kind == tarnwick::RunKind::item)
                written.kind = "item";
            file = files.insert(files.end(), written);
        }
        file->damagedSectors += run.damagedSectors;
    }
    return files;
}
