/*
 * Declared options are kept in the order they were declared and found by a linear scan. parse
 * walks the arguments once and hands each option's value to that option's Apply callback. Flags
 * are wrapped as Apply callbacks that ignore the value and give no reason, so every option is
 * stored the same way. iriInto and takeModelOperand are helpers that commands use around a parser:
 * the first builds an Apply that checks an IRI and stores it, and the second checks the operands
 * that parse leaves over.
 */
#include "cli/option_parser.h"

#include "rdf/term/iri_syntax.h"

// The lambda holds a copy of apply and always returns an empty text, so a flag never rejects;
// parse calls it directly and ignores the result.
void OptionParser::flag(const std::string& longName, char shortName, std::function<void()> apply) {
    options.push_back({longName, shortName, false, [apply](const std::string&) {
                           apply();
                           return std::string();
                       }});
}

void OptionParser::value(const std::string& longName, char shortName, Apply apply) {
    options.push_back({longName, shortName, true, std::move(apply)});
}

// If two options share a long name, the one declared first wins, because the scan returns at the
// first match.
const OptionParser::Option* OptionParser::findLong(const std::string& name) const {
    for (const Option& option : options) {
        if (option.longName == name) return &option;
    }
    return nullptr;
}

const OptionParser::Option* OptionParser::findShort(char name) const {
    for (const Option& option : options) {
        // The shortName != 0 test keeps long-only options from matching; it matters only when an
        // argument holds a NUL character.
        if (option.shortName != 0 && option.shortName == name) return &option;
    }
    return nullptr;
}

bool OptionParser::parse(const std::vector<std::string>& args, std::vector<std::string>& operands,
                         std::string& error) const {
    // A nonempty reason from apply becomes error, prefixed by the option as the user wrote it,
    // e.g. "--iri: ...". Parsing stops at the first rejected value.
    auto applied = [&error](const Option& option, const std::string& shown, const std::string& value) {
        const std::string reason = option.apply(value);
        if (reason.empty()) return true;
        error = shown + ": " + reason;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after "--" is an operand even when it begins with '-'; the "--" itself is
        // dropped.
        if (arg == "--") {
            operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return true;
        }
        // An argument of exactly "--" is handled above, so here size > 2. Example: for
        // "--out=x.ttl", equals is 5, name is substr(2, 3) = "out" and the value is "x.ttl".
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const std::string::size_type equals = arg.find('=');
            const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const Option* option = findLong(name);
            if (!option) {
                error = "unknown option --" + name;
                return false;
            }
            if (!option->takesValue) {
                if (equals != std::string::npos) {
                    error = "option --" + name + " takes no value";
                    return false;
                }
                option->apply(std::string());
                continue;
            }
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with '-', so "--out -v"
                // sets out to "-v".
                value = args[++i];
            } else {
                error = "option --" + name + " needs a value";
                return false;
            }
            if (!applied(*option, "--" + name, value)) return false;
            continue;
        }
        // A lone "-" (size 1) falls through to the operands, which is how standard output or input
        // is named.
        if (arg.size() > 1 && arg[0] == '-') {
            // Grouped letters are applied one by one: "-qv" applies q, then v. The first letter
            // that takes a value uses up the rest of the argument: "-qofile" applies q, then o
            // with "file".
            for (std::size_t at = 1; at < arg.size(); ++at) {
                const Option* option = findShort(arg[at]);
                if (!option) {
                    error = std::string("unknown option -") + arg[at];
                    return false;
                }
                if (!option->takesValue) {
                    option->apply(std::string());
                    continue;
                }
                std::string value;
                if (at + 1 < arg.size()) {
                    value = arg.substr(at + 1);
                } else if (i + 1 < args.size()) {
                    value = args[++i];
                } else {
                    error = std::string("option -") + arg[at] + " needs a value";
                    return false;
                }
                if (!applied(*option, std::string("-") + arg[at], value)) return false;
                // The value took the rest of this argument, so no letters are left to read as
                // options.
                break;
            }
            continue;
        }
        operands.push_back(arg);
    }
    return true;
}

// The returned function keeps a reference to target, so target must outlive every use of the
// parser that holds it.
std::function<std::string(const std::string&)> iriInto(std::string& target) {
    return [&target](const std::string& value) {
        const std::string fault = RdfCpp::iriFault(value);
        if (!fault.empty()) return "\"" + value + "\" is not an IRI: " + fault;
        target = value;
        return std::string();
    };
}

bool takeModelOperand(const std::vector<std::string>& operands, const std::string& schemaFile, std::string& model,
                      std::string& error) {
    // This is checked before emptiness and the schema, so extra operands are reported first; only
    // the first two are named.
    if (operands.size() > 1) {
        error = "more than one model: " + operands[0] + " and " + operands[1];
        return false;
    }
    if (operands.empty()) {
        error = "no model file given";
        return false;
    }
    model = operands[0];
    if (schemaFile.empty()) {
        error = "--schema FILE.exp is required";
        return false;
    }
    return true;
}
