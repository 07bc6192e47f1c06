// SPDX-License-Identifier: GPL-3.0-or-later
#include "BashCompletion.h"

namespace {

// Joins the words with the separator only between them. An empty list gives an empty string, so
// the callers test for an empty group before writing a case arm for it.
std::string Joined(const std::vector<std::string>& words, const char* separator) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += separator;
        joined += word;
    }
    return joined;
}

}  // namespace

std::string BashCompletionScript(const std::vector<OptionDescription>& options) {
    std::vector<std::string> names;
    std::vector<std::string> fileOptions;
    std::vector<std::string> freeValueOptions;
    std::string choiceCases;
    // Each option with a value falls into one group. A fixed set of words gets its own case arm, a
    // FILE value gets file-name completion, and any other value gets nothing. A switch is only
    // offered as a name.
    for (const OptionDescription& option : options) {
        names.push_back(option.name);
        if (option.argument.empty()) continue;
        // A choice arm only sets words, for example --method) words='direct-sor normal
        // directional' ;;, and then falls through to the compgen -W after esac.
        if (!option.choices.empty())
            choiceCases +=
                "        " + option.name + ") words='" + Joined(option.choices, " ") + "' ;;\n";
        else if (option.argument == "FILE")
            fileOptions.push_back(option.name);
        else
            freeValueOptions.push_back(option.name);
    }

    std::string script =
        "# bash completion for kestrum-cli; made by the build from the tool's option table.\n"
        "_kestrum_cli() {\n"
        "    local current=${COMP_WORDS[COMP_CWORD]} option= words=\n"
        "    (( COMP_CWORD > 0 )) && option=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    # bash splits --name=VALUE at the '=': complete the value of --name.\n"
        "    if [[ $current == = ]]; then\n"
        "        current=\n"
        "    elif [[ $option == = ]]; then\n"
        "        option=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    fi\n"
        "    case $option in\n";
    script += choiceCases;
    // All FILE options share one arm, its patterns joined by |. compopt -o filenames and an IFS of
    // newline keep a file name with blanks as one reply.
    if (!fileOptions.empty())
        script += "        " + Joined(fileOptions, "|") +
                  ")\n"
                  "            compopt -o filenames\n"
                  "            local IFS=$'\\n'\n"
                  "            COMPREPLY=($(compgen -f -- \"$current\"))\n"
                  "            return ;;\n";
    // An empty COMPREPLY with return offers nothing after an option whose value is free text such
    // as a number.
    if (!freeValueOptions.empty())
        script += "        " + Joined(freeValueOptions, "|") +
                  ")\n"
                  "            COMPREPLY=()\n"
                  "            return ;;\n";
    // The default arm is reached when the previous word takes no value, and offers every option
    // name as the next word.
    script += "        *) words='" + Joined(names, " ") +
              "' ;;\n"
              "    esac\n"
              "    COMPREPLY=($(compgen -W \"$words\" -- \"$current\"))\n"
              "}\n"
              "complete -F _kestrum_cli kestrum-cli\n";
    return script;
}
