// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// libxml2 reads the dat into its games and their files.
#include "report/known_dumps.h"

#include "base/ascii_case.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace tarnwick {

namespace {
// Deleter for the unique_ptr in read(), so the parsed document is freed on every path out,
// including each DatError thrown while walking it.
struct FreeDocument {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Only element nodes match, so the text and comment nodes between elements are skipped by the
// loops in read().
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Lower-cases the value, so checksums come out as the lower-case hex DumpFile promises; an absent
// attribute gives an empty string.
std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string text = asciiLower(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Unlike attribute(), keeps the name's case as the dat writes it; an absent name gives an empty
// string, which the callers refuse.
std::string nameOf(const xmlNode* node) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("name"));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

int lineOf(const xmlNode* node) {
    return static_cast<int>(xmlGetLineNo(node));
}

DumpFile fileOf(const std::string& path, const xmlNode* rom) {
    DumpFile file{.name = nameOf(rom),
                  .size = 0,
                  .crc32 = attribute(rom, "crc"),
                  .md5 = attribute(rom, "md5"),
                  .sha1 = attribute(rom, "sha1")};
    const std::string size = attribute(rom, "size");
    if (file.name.empty())
        throw DatError(path, lineOf(rom), "a rom without a name");
    // Digits only and at most 15 of them, so std::stoll cannot overflow: "2048" passes, while
    // "-1", "1e3" and "" throw.
    if (size.empty() || !std::ranges::all_of(size, [](char c) { return c >= '0' && c <= '9'; }) ||
        size.size() > 15)
        throw DatError(path, lineOf(rom), "rom \"" + file.name + "\" has no size in bytes");
    file.size = std::stoll(size);
    if (file.crc32.empty() && file.md5.empty() && file.sha1.empty())
        throw DatError(path, lineOf(rom), "rom \"" + file.name + "\" has no checksum");
    return file;
}

} // namespace

KnownDumps KnownDumps::read(const std::string& path) {
    // XML_PARSE_NONET keeps the parser off the network; errors are not printed but read back from
    // xmlGetLastError() below.
    const std::unique_ptr<xmlDoc, FreeDocument> document(xmlReadFile(
        path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        const xmlError* error = xmlGetLastError();
        std::string message = error && error->message ? error->message : "not readable as XML";
        // Strips the trailing newline libxml2 puts on its messages, so DatError's text stays on
        // one line.
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        throw DatError(path, error ? error->line : 0, message);
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root || !named(root, "datafile"))
        throw DatError(path, root ? lineOf(root) : 1, "no Logiqx datafile element");
    KnownDumps known;
    known.path_ = path;
    // Only direct children of datafile named game or machine are read; a game without rom elements
    // is kept with no files.
    for (const xmlNode* game = root->children; game; game = game->next) {
        if (!named(game, "game") && !named(game, "machine"))
            continue;
        Dump dump{.name = nameOf(game), .files = {}};
        if (dump.name.empty())
            throw DatError(path, lineOf(game), "a game without a name");
        for (const xmlNode* rom = game->children; rom; rom = rom->next)
            if (named(rom, "rom"))
                dump.files.push_back(fileOf(path, rom));
        // dumps_.size() is the index this dump takes once pushed just below, so bySize_ must be
        // filled before the push_back.
        for (const DumpFile& file : dump.files)
            known.bySize_.emplace(file.size, known.dumps_.size());
        known.dumps_.push_back(std::move(dump));
    }
    return known;
}

} // namespace tarnwick
