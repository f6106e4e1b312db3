#include "tests/wine/WinePrefix.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "tests/e2e/XvfbDisplay.h"
#include "platform/os/FileIO.h"

namespace qv::test {
namespace {

const char kPrefix[] = QV_WINE_PREFIX;

// The usual Windows UI and East Asian font names, so that Japanese, Korean and Chinese texts
// are drawn with Noto CJK instead of boxes: substitutes for the system, replacements for Wine.
const char* const kFontMap[][2] = {
    {"MS Shell Dlg", "Noto Sans CJK JP"},  {"MS Shell Dlg 2", "Noto Sans CJK JP"},
    {"MS UI Gothic", "Noto Sans CJK JP"},  {"MS Gothic", "Noto Sans CJK JP"},
    {"MS PGothic", "Noto Sans CJK JP"},    {"Meiryo", "Noto Sans CJK JP"},
    {"Meiryo UI", "Noto Sans CJK JP"},     {"Yu Gothic UI", "Noto Sans CJK JP"},
    {"Malgun Gothic", "Noto Sans CJK KR"}, {"Gulim", "Noto Sans CJK KR"},
    {"Microsoft YaHei", "Noto Sans CJK SC"}, {"SimSun", "Noto Sans CJK SC"},
    {"Microsoft JhengHei", "Noto Sans CJK TC"}, {"PMingLiU", "Noto Sans CJK TC"},
};

// The fonts of the design (Tahoma, the dialog font) link to Noto CJK for the characters they lack,
// as Windows links them to its own CJK fonts.
const char* const kLinkedFonts[] = {"Tahoma", "MS Shell Dlg", "Microsoft Sans Serif"};
const char kFontLink[] = "NotoSansCJK-Regular.ttc,Noto Sans CJK JP";

// A REGEDIT4 multi-string value: the bytes of the strings, each closed by NUL, and a final NUL.
std::string MultiString(const std::string& text) {
    std::string value = "hex(7):";
    char byte[4];
    for (const char c : text + std::string(2, '\0')) {
        std::snprintf(byte, sizeof byte, "%02x,", static_cast<unsigned char>(c));
        value += byte;
    }
    value.pop_back();
    return value;
}

std::string FontMapRegistry() {
    std::string entries;
    for (const auto& pair : kFontMap) entries += std::string("\"") + pair[0] + "\"=\"" + pair[1] + "\"\n";
    std::string links;
    for (const char* font : kLinkedFonts) links += std::string("\"") + font + "\"=" + MultiString(kFontLink) + "\n";
    return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\n" +
           entries + "\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n" + entries +
           "\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n" + links +
           // No window manager runs: Wine draws the frames and captions itself, as Windows does.
           "\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n\"Managed\"=\"N\"\n";
}

}  // namespace

std::string TWinePrefix::FindWine() {
    // Debian keeps the 64-bit loader out of the PATH.
    if (::access("/usr/lib/wine/wine64", X_OK) == 0) return "/usr/lib/wine/wine64";
    return TXvfbDisplay::FindProgram("wine64");
}

TWinePrefix::TWinePrefix(const std::string& display) : FWine(FindWine()), FDisplay(display) {
    if (FWine.empty())
        FProblem = "wine64 is not installed";
    else if (FDisplay.empty())
        FProblem = "no X display";
    else if (!Make())
        FProblem = "the Wine prefix could not be made";
}

std::string TWinePrefix::Environment() const {
    return "WINEPREFIX=" + ShellQuoted(kPrefix) + " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY=" +
           ShellQuoted(FDisplay) + " ";
}

bool TWinePrefix::Make() {
    const std::string wineserver = FWine.substr(0, FWine.rfind('/') + 1) + "wineserver";
    const std::string server = ::access(wineserver.c_str(), X_OK) == 0 ? wineserver : "wineserver";
    const std::string fonts = std::string(kPrefix) + ".fonts.reg";
    const std::string registry = FontMapRegistry();
    WriteWholeFile(fonts, reinterpret_cast<const uint8_t*>(registry.data()), registry.size());
    // Wine's own Tahoma and Marlett (fonts-wine), where this Wine does not find them by itself.
    const std::string fontsFolder = ShellQuoted(std::string(kPrefix) + "/drive_c/windows/Fonts/");
    const std::string copyFonts = "{ for f in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/marlett.ttf; do "
                                  "if [ -f \"$f\" ]; then cp \"$f\" " + fontsFolder + "; fi; done; } && ";
    const std::string make = Environment() + "timeout 180 " + ShellQuoted(FWine) + " wineboot -i && " + copyFonts + Environment() +
                             "timeout 60 " + ShellQuoted(FWine) + " regedit /S " + ShellQuoted(fonts) + " && " +
                             Environment() + "timeout 60 " + ShellQuoted(server) + " -w && touch " +
                             ShellQuoted(std::string(kPrefix) + "/.made");
    // The first test of a run makes it; the others wait on the lock and find it made.
    const std::string line = "flock " + ShellQuoted(std::string(kPrefix) + ".lock") + " sh -c " +
                             ShellQuoted("test -f " + ShellQuoted(std::string(kPrefix) + "/.made") + " || (" + make + ")") +
                             " >/dev/null 2>&1";
    return RunCommandLine(line).Status == 0;
}

TCommandOutcome TWinePrefix::Run(const std::string& program, const std::map<std::string, std::string>& env,
                                 int timeoutSeconds) const {
    std::string vars;
    for (const auto& [name, value] : env) vars += name + "=" + ShellQuoted(value) + " ";
    return RunCommandLine(vars + CommandLine(program, {}, timeoutSeconds) + " 2>/dev/null");
}

std::string TWinePrefix::CommandLine(const std::string& program, const std::vector<std::string>& args,
                                     int timeoutSeconds) const {
    std::string line = Environment() + "timeout " + std::to_string(timeoutSeconds) + " " + ShellQuoted(FWine) + " " +
                       ShellQuoted(program);
    for (const std::string& arg : args) line += " " + ShellQuoted(arg);
    return line;
}

std::string TWinePrefix::WindowsPath(const std::string& path) { return "Z:" + path; }

std::string TWinePrefix::LinuxPath(const std::string& windowsPath) {
    if (windowsPath.size() < 3 || windowsPath[1] != ':') return {};
    std::string path = windowsPath.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    const char drive = char(std::toupper(static_cast<unsigned char>(windowsPath[0])));
    return drive == 'Z' ? path : drive == 'C' ? std::string(kPrefix) + "/drive_c" + path : std::string();
}

}  // namespace qv::test
