// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tag files are small and written here; only they are read back, for the tag manifest.
#include "report/bag_writer.h"

#include "base/file_checksums.h"
#include "base/file_error.h"
#include "base/utf8_path.h"

#include <fstream>
#include <iterator>

namespace tarnwick {

namespace {
// Truncates any earlier file. The stream is checked only after close(), so an error that shows up
// only when the buffered text is flushed still throws FileError with io_error.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(utf8Path(path), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw FileError(path, std::make_error_code(std::errc::io_error));
}

// Reads the whole file into memory, which suits the small tag files it is used on. Reading to the
// end sets both eof and fail, so only a failure without eof counts as an error. A file that cannot
// be opened fails without eof, so it throws.
std::string sha256OfFile(const std::string& path) {
    std::ifstream in(utf8Path(path), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        throw FileError(path, std::make_error_code(std::errc::io_error));
    Sha256 digest;
    digest.update({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return digest.hex();
}

// The payload path relative to the bag, as manifests give it.
std::string inBag(const std::string& dir, const std::string& path) {
    // The path must begin literally with dir + "/data/". For example, dir "out" and path
    // "out/data/a.mpg" give "data/a.mpg". Any other path throws invalid_argument.
    const std::string folder = bagPayloadFolder(dir);
    if (path.rfind(folder, 0) != 0)
        throw FileError(path, std::make_error_code(std::errc::invalid_argument));
    return "data/" + path.substr(folder.size());
}

// digest is a pointer to a member, so this one function builds both the SHA-256 and the MD5
// manifest. Every output must carry that digest, or it throws. Each line is the hex digest, two
// spaces, then the path in the bag.
std::string manifest(const std::string& dir, const std::vector<OutputFile>& outputs,
                     std::optional<std::string> OutputFile::*digest) {
    std::string text;
    for (const OutputFile& file : outputs) {
        if (!(file.*digest))
            throw FileError(file.path, std::make_error_code(std::errc::invalid_argument));
        text += *(file.*digest) + "  " + inBag(dir, file.path) + "\n";
    }
    return text;
}
} // namespace

std::string bagPayloadFolder(const std::string& dir) {
    return dir + "/data/";
}

void finishBag(const std::string& dir, const std::vector<OutputFile>& outputs,
               const std::vector<BagField>& info, const std::string& date) {
    writeText(dir + "/manifest-sha256.txt", manifest(dir, outputs, &OutputFile::sha256));
    writeText(dir + "/manifest-md5.txt", manifest(dir, outputs, &OutputFile::md5));
    // Payload-Oxum is the total bytes, then a dot, then the file count. For example, three outputs
    // totalling 1000 bytes give "1000.3".
    std::int64_t bytes = 0;
    for (const OutputFile& file : outputs)
        bytes += file.size;
    std::string bagInfo;
    for (const BagField& field : info)
        bagInfo += field.key + ": " + field.value + "\n";
    bagInfo += "Bagging-Date: " + date + "\n";
    bagInfo +=
        "Payload-Oxum: " + std::to_string(bytes) + "." + std::to_string(outputs.size()) + "\n";
    writeText(dir + "/bag-info.txt", bagInfo);
    writeText(dir + "/bagit.txt", "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n");
    std::string tags;
    // Hashes the tag files written just above, plus the report. The report must already be in
    // place, or sha256OfFile throws before the tag manifest is written.
    for (const char* name :
         {"bagit.txt", "bag-info.txt", "manifest-sha256.txt", "manifest-md5.txt", kBagReportName})
        tags += sha256OfFile(dir + "/" + name) + "  " + name + "\n";
    writeText(dir + "/tagmanifest-sha256.txt", tags);
}

} // namespace tarnwick
