// Writing a program and its overlay record by record: the file the updater makes from the same
// resources, whatever the sink's buffer, and an overlay already in the program kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "platform/os/FileIO.h"
#include "platform/io/TBufferedFdSink.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TOverlayWriter.h"
#include "platform/res/TResourceUpdater.h"
#include "tests/resources/ResTestSupport.h"

namespace qv {
namespace {

using test::BytesOf;

// One resource to add, keyed by type, name and language.
struct TAdd {
    ResId type, name;
    uint16_t language;
    Bytes data;
};

// Covers a named type, empty data, a language besides 0, and one record of 3001 bytes whose bytes
// are i*13 mod 256.
std::vector<TAdd> SomeResources() {
    Bytes big(3001);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 13);
    return {{ResId::Number(10), ResId::Name("ICONPACKINFO"), 0, BytesOf("packname=x\r\n")},
            {ResId::Number(16), ResId::Number(1), 1033, BytesOf("12345")},
            {ResId::Number(3), ResId::Number(7), 1041, Bytes()},
            {ResId::Name("OWNTYPE"), ResId::Name("X"), 0, BytesOf("y")},
            {ResId::Number(10), ResId::Name("BIG"), 0, big}};
}

// capacity 0: straight into the gather sink, which flushes every record.
Bytes Streamed(const Bytes& program, const std::vector<TAdd>& adds, size_t capacity, const std::string& path) {
    // Truncates the file so each capacity starts from nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0);
    {
        // The sink lives inside the block so it is destroyed before the descriptor is closed.
        std::unique_ptr<TByteSink> sink;
        if (capacity)
            sink = std::make_unique<TBufferedFdSink>(fd, path, capacity);
        else
            sink = std::make_unique<TFdGatherSink>(fd, path);
        TOverlayWriter writer(*sink, program.data(), program.size());
        for (const TAdd& a : adds) writer.Add(a.type, a.name, a.language, a.data.data(), a.data.size());
        // Finish must come after every Add; only then is the file read back.
        writer.Finish();
    }
    ::close(fd);
    return ReadWholeFile(path);
}

// Produces the reference file through the updater's Begin, Update and End, on a copy of the
// program written at the path.
Bytes Updated(const Bytes& program, const std::vector<TAdd>& adds, const std::string& path) {
    WriteWholeFile(path, program);
    auto update = TResourceUpdater::Begin(path);
    EXPECT_NE(update, nullptr);
    for (const TAdd& a : adds) update->Update(a.type, a.name, a.language, a.data.data(), a.data.size());
    EXPECT_TRUE(update->End()) << update->Error();
    return ReadWholeFile(path);
}

// Keys each record as type/name/language, in the order the overlay stores them.
std::vector<std::pair<std::string, Bytes>> Records(const Bytes& file) {
    const TOverlay::TInfo info = TOverlay::Read(file.data(), file.size());
    std::vector<std::pair<std::string, Bytes>> records;
    for (const ResEntry& e : info.entries)
        records.emplace_back(e.type.ToString() + "/" + e.name.ToString() + "/" + std::to_string(e.language), e.data);
    return records;
}

TEST(OverlayWriter, WritesWhatTheUpdaterWritesWhateverTheBuffer) {
    test::TTempDir dir;
    const Bytes program = ReadWholeFile("/bin/true");
    const Bytes expected = Updated(program, SomeResources(), dir.File("updated"));
    // Capacities 1 and 3 split every record across flushes, while 0 uses the gather sink, yet
    // every result must equal the updater's bytes.
    for (size_t capacity : {0, 1, 3, 64, 4096, 1 << 20})
        EXPECT_EQ(Streamed(program, SomeResources(), capacity, dir.File("streamed")), expected) << capacity;
}

TEST(OverlayWriter, KeepsTheProgramsOverlayUnlessAnAddedRecordReplacesIt) {
    test::TTempDir dir;
    const Bytes plain = ReadWholeFile("/bin/true");
    // Builds a program that already carries an overlay with records A and B.
    const Bytes program = Updated(plain,
                                  {{ResId::Number(10), ResId::Name("A"), 0, BytesOf("old a")},
                                   {ResId::Number(10), ResId::Name("B"), 0, BytesOf("old b")}},
                                  dir.File("program"));
    const std::vector<TAdd> adds = {{ResId::Number(10), ResId::Name("A"), 0, BytesOf("new a")},
                                    {ResId::Number(10), ResId::Name("A"), 1041, BytesOf("other language")}};
    const Bytes streamed = Streamed(program, adds, 64, dir.File("streamed"));
    // The old overlay is not copied: the output starts with the plain program, and the overlay is
    // written anew.
    EXPECT_EQ(Bytes(streamed.begin(), streamed.begin() + plain.size()), plain);
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"10/A/0", BytesOf("new a")}, {"10/A/1041", BytesOf("other language")}, {"10/B/0", BytesOf("old b")}};
    // The replaced A/0 comes first, then the added A/1041, then the untouched B in the order the
    // writer emits them.
    EXPECT_EQ(Records(streamed), expected);
    // The same resources as the updater leaves, which keeps the old places.
    const auto updated = Records(Updated(program, adds, dir.File("updated")));
    using TByKey = std::map<std::string, Bytes>;
    // The updater keeps the old places, so its order can differ; the comparison is by key only.
    EXPECT_EQ(TByKey(updated.begin(), updated.end()), TByKey(expected.begin(), expected.end()));
}

TEST(OverlayWriter, ADamagedOverlayStaysPartOfTheProgram) {
    test::TTempDir dir;
    Bytes program = ReadWholeFile("/bin/true");
    // A trailer claiming 1<<40 bytes cannot fit in the file, so the reader finds this overlay
    // damaged.
    const Bytes trailer = TOverlay::Trailer(uint64_t(1) << 40);
    program.insert(program.end(), trailer.begin(), trailer.end());
    const Bytes streamed = Streamed(program, {{ResId::Number(10), ResId::Name("X"), 0, BytesOf("x")}}, 64,
                                    dir.File("streamed"));
    // The damaged trailer stays as ordinary program bytes in front of the new overlay.
    EXPECT_EQ(Bytes(streamed.begin(), streamed.begin() + program.size()), program);
    EXPECT_EQ(Records(streamed), (std::vector<std::pair<std::string, Bytes>>{{"10/X/0", BytesOf("x")}}));
}

}  // namespace
}  // namespace qv
