// Parses tarnwick-cli's arguments.
#include "cli_options.h"

#include "path_rules.h"

namespace tarnwick {

namespace {
std::optional<int> methodIndexFor(const std::string& value) {
    if (value == "2352")
        return 0;
    if (value == "2336")
        return 1;
    return std::nullopt;
}

ParsedCli failure(std::string error) {
    return {std::nullopt, std::move(error)};
}
} // namespace

ParsedCli parseCli(const std::vector<std::string>& args) {
    CliOptions options;
    std::vector<std::string> paths;
    bool onlyPaths = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyPaths || arg == "-" || arg.rfind("-", 0) != 0) {
            paths.push_back(arg);
        } else if (arg == "--") {
            onlyPaths = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
            return {options, {}};
        } else if (arg == "--version") {
            options.version = true;
            return {options, {}};
        } else if (arg == "--auto-ending") {
            options.autoEnding = true;
        } else if (arg == "--method" || arg.rfind("--method=", 0) == 0) {
            std::string value;
            if (arg == "--method") {
                if (++i == args.size())
                    return failure("--method needs a value: 2352 or 2336");
                value = args[i];
            } else {
                value = arg.substr(std::string("--method=").size());
            }
            const auto index = methodIndexFor(value);
            if (!index)
                return failure("unknown method '" + value + "': use 2352 or 2336");
            options.methodIndex = *index;
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    if (paths.empty())
        return failure("no input file given");
    if (paths.size() > 2)
        return failure("too many arguments");
    options.input = paths[0];
    options.outputBase = paths.size() == 2 ? paths[1] : pathWithoutExtension(paths[0]);
    return {options, {}};
}

} // namespace tarnwick
