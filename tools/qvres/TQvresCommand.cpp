/*
 * Implements the qvres subcommands. Run first lets TProgramOptions answer its own options, then
 * sends the remaining arguments to one handler per command. Any exception inside a handler becomes
 * a KFailed message. Handlers check their argument count and parse TYPE, NAME and LANG with
 * ParseId and ParseNumber before they touch any file. Usage and Failure print to the error stream
 * and return the exit status.
 */
#include "tools/qvres/TQvresCommand.h"

#include <set>

#include "tools/qvres/TIconGroupPacker.h"

#include <exception>

#include "common/TProgramOptions.h"
#include "format/TPackageCheck.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/os/TFileImage.h"
#include "compiler/TPackageCompressor.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/res/TResourceUpdater.h"

namespace qv {
namespace {

const char KUsageText[] =
    "usage: qvres list FILE\n"
    "       qvres extract FILE TYPE NAME [LANG]\n"
    "       qvres verify PACKAGE\n"
    "       qvres add FILE TYPE NAME LANG DATAFILE\n"
    "       qvres unpack FILE OUT.res\n"
    "       qvres pack OUT.res TYPE NAME LANG FILE [TYPE NAME LANG FILE...]\n"
    "       (TYPE ICONGROUP: FILE is an icon file, packed as icon resources and their group)\n";

std::string Describe(const ResId& type, const ResId& name) {
    return "type " + type.ToString() + ", name " + name.ToString();
}

}  // namespace

bool TQvresCommand::ParseNumber(const std::string& text, uint16_t& number) {
    // The length check comes first, so the value never grows past 99999 and fits in uint32_t. For
    // example, "123456" fails here and "65536" fails the range check below.
    if (text.empty() || text.size() > 5) return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Leading zeros are accepted: "00014" gives 14.
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > 0xFFFF) return false;
    number = static_cast<uint16_t>(value);
    return true;
}

bool TQvresCommand::ParseId(const std::string& text, ResId& id) {
    if (text.empty()) return false;
    // Any non-digit makes the text a name, so "ICON1" and even "-1" are names. Text made only of
    // digits stays a number and is never taken as a name.
    if (text.find_first_not_of("0123456789") != std::string::npos) {
        id = ResId::Name(text);
        return true;
    }
    uint16_t number = 0;
    // A string of digits above 65535, such as "70000", is rejected instead of being stored as a
    // name.
    if (!ParseNumber(text, number)) return false;
    id = ResId::Number(number);
    return true;
}

int TQvresCommand::Usage(const std::string& problem) {
    FErr << "qvres: " << problem << "\n" << KUsageText;
    return KUsage;
}

int TQvresCommand::Failure(const std::string& message) {
    FErr << "qvres: " << message << "\n";
    return KFailed;
}

int TQvresCommand::Run(const TArgs& args) {
    const TProgramOptions options("qvres", KUsageText,
                                  "Lists, extracts, verifies and adds the resources of a program or package,\n"
                                  "and packs resource files. TYPE, LANG and a numeric NAME are decimal numbers.");
    // Anything other than KGoOn means the options were already answered, for example with the help
    // text, and that status is returned.
    const int answered = options.Answer(args, FOut, FErr);
    if (answered != TProgramOptions::KGoOn) return answered;
    if (args.empty()) return Usage("no command given");
    const std::string& command = args[0];
    // Each handler sees only the arguments after the command word.
    const TArgs rest(args.begin() + 1, args.end());
    try {
        if (command == "list") return List(rest);
        if (command == "extract") return Extract(rest);
        if (command == "verify") return Verify(rest);
        if (command == "add") return Add(rest);
        if (command == "pack") return Pack(rest);
        if (command == "unpack") return Unpack(rest);
    } catch (const std::exception& e) {
        // Our own errors name the file and the damage; anything else (out of memory) still
        // ends as a failure with its message rather than an abort.
        return Failure(e.what());
    }
    // Reached only when no command word matched, since every matched handler returns.
    return Usage("unknown command \"" + command + "\"");
}

void TQvresCommand::PrintEntries(const char* where, const std::vector<ResEntry>& entries) {
    // Each entry becomes one tab-separated line: where it lives, type, name, language and data
    // size in bytes.
    for (const ResEntry& e : entries)
        FOut << where << '\t' << e.type.ToString() << '\t' << e.name.ToString() << '\t' << e.language << '\t'
             << e.data.size() << '\n';
}

int TQvresCommand::List(const TArgs& args) {
    if (args.size() != 1) return Usage("list takes one FILE");
    const TModuleResources res = TModuleResources::FromFile(args[0]);
    PrintEntries("overlay", res.Overlay());
    PrintEntries("built-in", res.BuiltIn());
    // The entries are still printed when there are problems, but the exit status then reports the
    // failure.
    for (const std::string& problem : res.Problems()) Failure(args[0] + ": " + problem);
    return res.Problems().empty() ? KOk : KFailed;
}

int TQvresCommand::Verify(const TArgs& args) {
    if (args.size() != 1) return Usage("verify takes one PACKAGE");
    const std::vector<std::string> damaged = TPackageCheck::Damage(TModuleResources::FromFile(args[0]));
    for (const std::string& part : damaged) Failure(args[0] + ": " + part);
    if (damaged.empty()) FOut << args[0] << ": no damage found\n";
    return damaged.empty() ? KOk : KFailed;
}

int TQvresCommand::Extract(const TArgs& args) {
    if (args.size() != 3 && args.size() != 4) return Usage("extract takes FILE TYPE NAME [LANG]");
    ResId type, name;
    uint16_t language = 0;
    if (!ParseId(args[1], type) || !ParseId(args[2], name)) return Usage("bad TYPE or NAME");
    if (args.size() == 4 && !ParseNumber(args[3], language)) return Usage("LANG must be a number from 0 to 65535");
    const TModuleResources res = TModuleResources::FromFile(args[0]);
    // With LANG the match must be exact. Without it, the choice among languages is left to Find.
    const ResEntry* e = args.size() == 4 ? res.Find(type, name, language) : res.Find(type, name);
    if (!e) {
        // Problems are reported only when the lookup fails, because they may explain why the
        // resource is missing.
        for (const std::string& problem : res.Problems()) Failure(args[0] + ": " + problem);
        return Failure(args[0] + ": no such resource (" + Describe(type, name) + ")");
    }
    // The raw bytes are written with no newline, so the output can be redirected straight into a
    // file.
    FOut.write(reinterpret_cast<const char*>(e->data.data()), static_cast<std::streamsize>(e->data.size()));
    return KOk;
}

int TQvresCommand::Add(const TArgs& args) {
    if (args.size() != 5) return Usage("add takes FILE TYPE NAME LANG DATAFILE");
    ResId type, name;
    uint16_t language = 0;
    if (!ParseId(args[1], type) || !ParseId(args[2], name)) return Usage("bad TYPE or NAME");
    if (!ParseNumber(args[3], language)) return Usage("LANG must be a number from 0 to 65535");
    // The data file is read before the updater opens the target, so an unreadable DATAFILE throws
    // before anything is changed.
    Bytes data = ReadWholeFile(args[4]);
    std::unique_ptr<TResourceUpdater> updater = TResourceUpdater::Begin(args[0]);
    if (!updater) return Failure(args[0] + ": cannot update (missing, not a regular file, or not writable)");
    // The compressed set is looked up before the update, because the file changes once End
    // succeeds.
    const std::shared_ptr<const TCompressedSet> set = TModuleResources::FromFile(args[0]).CompressedSet();
    updater->Update(type, name, language, std::move(data));
    if (!updater->End()) return Failure(updater->Error());
    // The record went in plain beside the set, where lookups find it first; compressing again
    // moves it into the set in place of its older copy.
    if (set) TPackageCompressor::Compress(args[0], args[0], (set->Flags() & TCompressedSet::KIconsKept) != 0);
    return KOk;
}

int TQvresCommand::Unpack(const TArgs& args) {
    if (args.size() != 2) return Usage("unpack takes FILE and OUT.res");
    const TModuleResources res = TModuleResources::FromFile(args[0]);
    if (!res.Problems().empty()) return Failure(args[0] + ": " + res.Problems().front());
    // The file's own PE signature, not the resource reader, decides which list is written below.
    res.ReadAhead();
    // A Linux package's own resources are its overlay, a Windows package's its section.
    const std::shared_ptr<const TFileImage> file = TFileImage::Map(args[0]);
    const bool windows = TPeImage::HasPeSignature(file->Data(), file->Size());
    WriteWholeFile(args[1], TResStreamWriter::Write(windows ? res.BuiltIn() : res.Overlay()));
    return KOk;
}

int TQvresCommand::Pack(const TArgs& args) {
    // OUT.res alone is valid and writes an empty stream. For example, 9 arguments make 2 entries
    // and 8 are a usage error.
    if (args.empty() || (args.size() - 1) % 4 != 0) return Usage("pack takes OUT.res and groups of TYPE NAME LANG FILE");
    std::vector<ResEntry> entries((args.size() - 1) / 4);
    std::vector<bool> iconGroups(entries.size(), false);
    std::set<uint16_t> usedIconIds;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string* group = &args[1 + 4 * i];
        ResEntry& e = entries[i];
        // An ICONGROUP entry keeps a default type; Split gives the real types later.
        iconGroups[i] = group[0] == KIconGroupType;
        if ((!iconGroups[i] && !ParseId(group[0], e.type)) || !ParseId(group[1], e.name))
            return Usage("bad TYPE or NAME");
        if (!ParseNumber(group[2], e.language)) return Usage("LANG must be a number from 0 to 65535");
        e.data = ReadWholeFile(group[3]);
        // The first pass collects every icon identifier given by number, including those given
        // after an ICONGROUP, so Split never reuses one.
        if (!iconGroups[i] && e.type == ResId::Number(TIconGroupPacker::kIconType) && e.name.IsNumber())
            usedIconIds.insert(e.name.AsNumber());
    }
    // Icon files are split once every identifier given by number is known.
    std::vector<ResEntry> packed;
    // The output keeps the order of the arguments, and each icon file expands in place into its
    // icons and their group.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!iconGroups[i]) {
            packed.push_back(std::move(entries[i]));
            continue;
        }
        try {
            for (ResEntry& e : TIconGroupPacker::Split(entries[i].data, entries[i].name, entries[i].language, usedIconIds))
                packed.push_back(std::move(e));
        } catch (const EQVError& e) {
            // The error names the icon FILE argument of the failing group.
            return Failure(args[1 + 4 * i + 3] + ": " + e.what());
        }
    }
    WriteWholeFile(args[0], TResStreamWriter::Write(packed));
    return KOk;
}

}  // namespace qv
