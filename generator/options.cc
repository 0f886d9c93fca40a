#include "generator/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "generator/board_codes.h"
#include "generator/encoders.h"
#include "generator/layout_select.h"

namespace {

std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// "a, b, c".
std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

// What a refused value of option --`option` is told with, `valid` saying
// which are taken.
std::string BadValue(std::string_view option, std::string_view value, std::string_view valid) {
  return "bad value '" + std::string(value) + "' for option '--" + std::string(option) +
         "' (valid: " + std::string(valid) + ")";
}

// "FORMAT:FILE" as one more file to write; the format's name in any case.
bool ParseExtraOutput(std::string_view value, OutputOptions* output) {
  const size_t colon = value.find(':');
  ExtraOutput extra;
  if (colon == std::string_view::npos || colon + 1 == value.size() ||
      !OutputFormatFromName(AsciiLowered(value.substr(0, colon)), &extra.format)) {
    return false;
  }
  extra.hostName = value.substr(colon + 1);
  output->extras.push_back(std::move(extra));
  return true;
}

std::string ExtraOutputRefusal(std::string_view option, std::string_view value) {
  const size_t colon = value.find(':');
  if (colon == std::string_view::npos || colon + 1 == value.size()) {
    return "--" + std::string(option) + " needs FORMAT:FILE, not '" + std::string(value) + "'";
  }
  return "bad format '" + std::string(value.substr(0, colon)) + "' for option '--" +
         std::string(option) + "' (valid: " + Listed(OutputFormatNames()) + ")";
}

// A whole number of seconds, 0 or more, in digits alone.
bool ParseSeconds(std::string_view value, int* seconds) {
  if (value.empty() || std::isdigit(static_cast<unsigned char>(value.front())) == 0) return false;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, *seconds);
  return error == std::errc() && stop == end;
}

struct OptionInfo {
  const char* longName;
  char shortName;         // 0: none
  const char* valueName;  // nullptr: takes no value
  const char* help;       // each '\n' goes on under the one before
  // Applies the option; false when `value` is not one it takes.
  bool (*apply)(OrvoOptions* options, std::string_view value);
  // What such a value of the option (by its long name) is told with, saying
  // which are taken; nullptr: the bare "bad value".
  std::string (*refusal)(std::string_view option, std::string_view value) = nullptr;
};

constexpr OptionInfo kOptions[] = {
    {"check", 0, nullptr, "check settings, items and output folder; change nothing",
     [](OrvoOptions* o, std::string_view) { return o->check = true; }},
    {"preview", 0, nullptr,
     "show the colour bulletin a run would write (in UTF-8,\non a terminal through $PAGER, "
     "pager, less -R or\nmore); change nothing",
     [](OrvoOptions* o, std::string_view) { return o->preview = true; }},
    {"quiet", 'q', nullptr, "print nothing after a successful run (for cron)",
     [](OrvoOptions* o, std::string_view) { return o->quiet = true; }},
    {"lock-wait", 0, "SECONDS",
     "give up with code 22 when the settings file stays\nlocked SECONDS (default 600; 0 waits "
     "for ever)",
     [](OrvoOptions* o, std::string_view value) {
       return ParseSeconds(value, &o->lockWaitSeconds);
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "a whole number of seconds, 0 or more");
     }},
    {"wrap", 0, nullptr, "fold body lines longer than 63 columns, do not stop",
     [](OrvoOptions* o, std::string_view) { return o->items.wrap = true; }},
    {"charset", 0, "SET",
     "read news items as auto (default), utf-8, cp437,\nwindows-1252 or iso-8859-1",
     [](OrvoOptions* o, std::string_view value) {
       return ParseItemCharset(value, &o->items.charset);
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "auto, utf-8, cp437, windows-1252, iso-8859-1");
     }},
    {"fallback", 0, "SET",
     "the set auto reads an item that is not UTF-8 in:\ncp437 (default), windows-1252 or "
     "iso-8859-1",
     [](OrvoOptions* o, std::string_view value) {
       return ParseFallbackCharset(value, &o->items.fallback);
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "cp437, windows-1252, iso-8859-1");
     }},
    {"board", 0, "NAME",
     "show news text as text on board NAME: generic (default),\nsynchronet, synchronet-old "
     "(before 3.20d), mystic,\nenigma, wwiv, pcboard, renegade or telegard",
     [](OrvoOptions* o, std::string_view value) {
       return BoardFromName(AsciiLowered(value), &o->items.board);
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, Listed(BoardNames()));
     }},
    {"markup", 0, "KIND", "read colour codes in news text: pipe (|00-|23, || for |)",
     [](OrvoOptions* o, std::string_view value) { return o->items.pipeMarkup = value == "pipe"; },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "pipe");
     }},
    {"also", 0, "FORMAT:FILE",
     "write FILE too (repeatable): msg, pcb,\nwwiv, wwiv-heart, pipe, utf8ans, "
     "html,\nhtml-fragment or png",
     [](OrvoOptions* o, std::string_view value) { return ParseExtraOutput(value, &o->output); },
     ExtraOutputRefusal},
    {"png-scale", 0, "N", "draw --also=png's picture N times as large: 1 or 2",
     [](OrvoOptions* o, std::string_view value) {
       o->output.web.pngScale = value == "2" ? 2 : 1;
       return value == "1" || value == "2";
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "1, 2");
     }},
    {"sauce", 0, nullptr, "end the colour files with a SAUCE record",
     [](OrvoOptions* o, std::string_view) { return o->output.sauce = true; }},
    {"layout-seed", 0, "SOURCE",
     "draw modes 4-6's layouts from: clock (default; the\nfiles change on most runs) or news "
     "(unchanged news,\nunchanged files)",
     [](OrvoOptions* o, std::string_view value) {
       return LayoutSeedFromName(value, &o->layoutSeed);
     },
     [](std::string_view option, std::string_view value) {
       return BadValue(option, value, "clock, news");
     }},
    {"help", 'h', nullptr, "show this help and exit",
     [](OrvoOptions* o, std::string_view) { return o->help = true; }},
    {"version", 0, nullptr, "show the version and exit",
     [](OrvoOptions* o, std::string_view) { return o->version = true; }},
};

const OptionInfo* FindLong(std::string_view name) {
  for (const OptionInfo& info : kOptions) {
    if (name == info.longName) return &info;
  }
  return nullptr;
}

const OptionInfo* FindShort(char name) {
  for (const OptionInfo& info : kOptions) {
    if (info.shortName != 0 && name == info.shortName) return &info;
  }
  return nullptr;
}

}  // namespace

bool ParseOrvoOptions(const std::vector<std::string_view>& arguments, OrvoOptions* options,
                      std::string* error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view word = arguments[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      options->operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const bool isLong = word.starts_with("--");
    std::string_view name = word.substr(isLong ? 2 : 1), value;
    const size_t equals = name.find('=');
    if (isLong && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionInfo* info = isLong             ? FindLong(name)
                             : name.size() == 1 ? FindShort(name[0])
                                                : nullptr;
    if (info == nullptr) {
      *error = "unknown option '" + std::string(word) + "'";
      return false;
    }
    if (info->valueName != nullptr && equals == std::string_view::npos) {
      if (++i == arguments.size()) {
        *error = "option '" + std::string(word) + "' needs a value";
        return false;
      }
      value = arguments[i];
    } else if (info->valueName == nullptr && equals != std::string_view::npos) {
      *error = "option '--" + std::string(name) + "' takes no value";
      return false;
    }
    if (!info->apply(options, value)) {
      *error = info->refusal != nullptr
                   ? info->refusal(info->longName, value)
                   : "bad value '" + std::string(value) + "' for option '--" + info->longName + "'";
      return false;
    }
  }
  if (options->operands.size() > 1) {
    *error = "extra operand '" + std::string(options->operands[1]) + "'";
    return false;
  }
  return true;
}

RunDate RunDateOf(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  auto format = [&local](const char* pattern) {
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, pattern, &local));
  };
  std::string shown = format("%d %B %Y, %H:%M");
  if (shown.starts_with('0')) shown.erase(0, 1);
  return {format("%Y%m%d"), format("%Y-%m-%dT%H:%M:%S%z"), shown};
}

void ApplyOrvoOptions(const OrvoOptions& options, const RunDate& date, RunState& run) {
  if (!options.operands.empty()) run.settings.path = options.operands.front();
  run.settings.lockWaitSeconds = options.lockWaitSeconds;
  run.item.options = options.items;
  run.layout.seed = options.layoutSeed;
  run.output.options = options.output;
  run.output.options.date = date.sauce;
  run.output.options.web.datetime = date.datetime;
  run.output.options.web.shownTime = date.shown;
  // --also's names are the shell's, relative to the working folder.
  for (ExtraOutput& extra : run.output.options.extras) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(extra.hostName, error);
    if (!error) extra.hostName = absolute.string();
  }
}

std::string OrvoHelp() {
  std::string text = kOrvoUsage;
  text +=
      "Builds the colour and plain news bulletins from the settings file CONFIGFILE\n"
      "(written by orvocfg). Exit status: 0 on success, else the error code (1-23).\n\n";
  for (const OptionInfo& info : kOptions) {
    std::string left = "  ";
    left += info.shortName != 0 ? std::string("-") + info.shortName + ", " : "    ";
    left += std::string("--") + info.longName;
    if (info.valueName != nullptr) left += std::string("=") + info.valueName;
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    text += left;
    for (const char* c = info.help; *c != '\0'; ++c) {
      text += *c == '\n' ? "\n" + std::string(left.size(), ' ') : std::string(1, *c);
    }
    text += "\n";
  }
  return text;
}
