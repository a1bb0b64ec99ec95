// Codecs of the load, displacement and member-force files.
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/ValueStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <functional>

using namespace kp::solver;

namespace {

// A directory of its own for each test, so that fixed names such as p.ff1 do not clash between
// tests. mkdtemp replaces the trailing XXXXXX in place, hence the writable buffer; the directory
// and what the test wrote in it go when the object leaves its scope.
struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-files-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The overload with an error code, since an exception leaving a destructor would end the
        // test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

// The raw bytes of a file, read in binary so that they can be compared with an expected layout. A
// file that cannot be opened gives an empty string, just as an empty file does.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An integer with the tag it must be stored under. The size tells the width: tag 2 is followed by
// one byte, tag 3 by two and tag 4 by four.
struct IntegerTagCase {
    std::int32_t value;
    std::uint8_t tag;
    std::size_t size; // bytes including the tag
};

// Values on both sides of the limits where the width changes: 127 still fits one signed byte and
// 128 takes two; 32767 fits two and 32768 takes four, so 5 bytes with its tag.
const IntegerTagCase kIntegerTags[] = {
    {0, 2, 2}, {-128, 2, 2}, {127, 2, 2}, {128, 3, 3}, {-129, 3, 3}, {32767, 3, 3}, {32768, 4, 5}, {-32769, 4, 5},
};

// A text with the form it must be stored in. The name becomes part of the test's name, where
// GoogleTest takes letters, digits and underscores alone.
struct StringTagCase {
    const char* name;
    std::string text;
    std::uint8_t tag;
    std::size_t countBytes; // bytes of the count after the tag
    std::size_t count;      // the count: characters (UTF-16LE, which follow, with tag 18) or bytes of the text
};

// ASCII goes under tag 6 up to 255 bytes, the most a one-byte count holds, and under tag 12 from
// 256. The Vietnamese word is 8 characters: 12 bytes as UTF-8 against 16 as UTF-16, and is kept as
// UTF-8 (tag 20). The single letter is 3 bytes against 2, and is kept as UTF-16 (tag 18). The
// control-byte text gives its length of 4 because it holds a zero byte, at which a plain C string
// would end.
const StringTagCase kStringTags[] = {
    {"Empty", "", 18, 4, 0},
    {"Ascii", "TT1", 6, 1, 3},
    {"AsciiOfTheLongestShortCount", std::string(255, 'b'), 6, 1, 255},
    {"LongAscii", std::string(256, 'a'), 12, 4, 256},
    {"AsciiWithControlBytes", std::string("\t\x7f\0x", 4), 6, 1, 4},
    {"VietnameseWord", "Tổ hợp 1", 20, 4, 12},
    {"ThreeByteLetterAlone", "ệ", 18, 4, 1},
};

class StringTags : public ::testing::TestWithParam<StringTagCase> {};

// A member-force block of smc stations with different values in its header fields, so that swapped
// fields show. 40000 is past a signed 16-bit number but within an unsigned one, which the narrow
// layout still takes.
TNoiluc sampleBlock(int smc) {
    TNoiluc b;
    b.tenMe = 300;
    b.ten = 40000;
    b.smc = smc;
    b.smcbd = 3;
    b.vc1 = false;
    b.vc2 = true;
    b.td = 2;
    b.tk = 1;
    b.tt = 17;
    // Stations count from 1 and slot 0 is unused, so each array has smc + 1 entries; the count
    // stored in the file is this size, slot 0 included.
    b.vitri.assign(smc + 1, 0.0);
    for (int k = 1; k <= 6; ++k)
        b.nlthanh[k].assign(smc + 1, 0.0);
    for (int m = 1; m <= smc; ++m) {
        b.vitri[m] = 0.25 * (m - 1);
        // Multiples of 1/8, which a single holds exactly: component 6 at station 5 is 9 - 0.625 =
        // 8.375. Storing the block as singles therefore loses nothing of these values.
        for (int k = 1; k <= 6; ++k)
            b.nlthanh[k][m] = k * 1.5 - m * 0.125;
    }
    return b;
}

} // namespace

TEST(ValueStream, IntegerUsesNarrowestTag) {
    for (const auto& c : kIntegerTags) {
        std::ostringstream out(std::ios::binary);
        ValueStreamWriter w(out);
        w.writeInteger(c.value);
        const std::string bytes = out.str();
        // Asserted before the first byte is looked at, so that an empty or short result ends the
        // test here; the value is printed to tell the cases apart.
        ASSERT_EQ(bytes.size(), c.size) << c.value;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), c.tag) << c.value;
        std::istringstream in(bytes);
        ValueStreamReader r(in);
        EXPECT_EQ(r.readInteger(), c.value);
    }
}

// A Boolean is its tag alone, 9 for true and 8 for false, while a single is tag 15 and four bytes;
// hence the sizes 1, 1 and 5.
TEST(ValueStream, BooleansAndSingles) {
    std::ostringstream out(std::ios::binary);
    ValueStreamWriter w(out);
    w.writeBoolean(true);
    w.writeBoolean(false);
    w.writeSingle(1.1);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 1u + 1u + 5u);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[1], 8);
    EXPECT_EQ(bytes[2], 15);
    std::istringstream in(bytes);
    ValueStreamReader r(in);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
    // 1.1 is narrowed to a single when written, so what comes back is 1.1f widened again, which
    // differs from the double 1.1.
    EXPECT_EQ(r.readSingle(), static_cast<double>(1.1f));
    EXPECT_THROW(r.readInteger(), ValueStreamError); // end of the data
}

TEST_P(StringTags, TagFollowsEncodingRule) {
    const auto& c = GetParam();
    std::ostringstream out(std::ios::binary);
    ValueStreamWriter w(out);
    w.writeString(c.text);
    const std::string bytes = out.str();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), c.tag);
    // The whole value: tag, count (characters for tag 18, else bytes) and the text.
    const bool wide = c.tag == 18;
    // For the Vietnamese word this is 1 + 4 + 12 = 17 bytes, for the single letter 1 + 4 + 2 x 1 =
    // 7. Checking the whole size first keeps the copy of the count below within the data.
    ASSERT_EQ(bytes.size(), 1 + c.countBytes + (wide ? 2 : 1) * c.count);
    // Starts at zero because a one-byte count fills the lowest byte alone; the other three must be
    // zero for the comparison. This reads the count as little-endian on a little-endian machine.
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 1, c.countBytes);
    EXPECT_EQ(count, c.count);
    if (!wide) {
        EXPECT_EQ(bytes.substr(1 + c.countBytes), c.text);
    }
    // The writer can also append to a string instead of a stream; both ways must give the same
    // bytes.
    std::string appended;
    ValueStreamWriter toBytes(appended);
    toBytes.writeString(c.text);
    EXPECT_EQ(appended, bytes) << "written to memory as to a stream";
    std::istringstream in(bytes);
    ValueStreamReader r(in);
    EXPECT_EQ(r.readString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringTags, ::testing::ValuesIn(kStringTags),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored value is a Boolean, tag 9, which is not one of the integer tags: the reader must
// raise an error and not turn it into a number.
TEST(ValueStream, WrongTagIsAnError) {
    std::ostringstream out(std::ios::binary);
    ValueStreamWriter w(out);
    w.writeBoolean(true);
    std::istringstream in(out.str());
    ValueStreamReader r(in);
    EXPECT_THROW(r.readInteger(), ValueStreamError);
}

// The reader takes the stream in large pieces: values of every width, texts longer than a piece and the
// end of the data land at every offset of a piece boundary, and each comes back as written.
TEST(ValueStream, ValuesAcrossReadPieces) {
    // One value of the mixed stream. The kind tells which field counts: i for integers and
    // Booleans, d for singles, s for texts.
    struct Value {
        int kind; // 0 integer, 1 single, 2 Boolean, 3 text
        std::int32_t i;
        double d;
        std::string s;
    };
    std::vector<Value> values;
    // One integer for each stored width, and a second of the widest: 2, 3, 5 and 5 bytes with
    // their tags. The mix keeps shifting the following values against the reader's pieces.
    const std::int32_t integers[] = {5, -300, 70000, -2147483647};
    for (int n = 0; n < 400000; ++n) {
        if (n == 150000)
            values.push_back({3, 0, 0, std::string(700000, 'a')}); // longer than a piece
        if (n % 9973 == 0)
            values.push_back({3, 0, 0, "Tổ hợp " + std::to_string(n)});
        // Of every five values two are integers, one is a single and two are Booleans. n / 5 moves
        // on once per round, so the integers step through the four widths.
        switch (n % 5) {
        case 0:
        case 3:
            values.push_back({0, integers[(n / 5) % 4], 0, {}});
            break;
        case 1:
            values.push_back({1, 0, static_cast<float>(n * 0.37 - 1e4), {}});
            // Narrowed to a single here already, so that the value read back can be compared
            // exactly with the one kept.
            break;
        default:
            // n % 3 may be 2, so the value is compared with zero both on writing and on reading,
            // and not taken as 0 or 1.
            values.push_back({2, n % 3, 0, {}});
        }
    }
    values.push_back({0, 70000, 0, {}}); // a cut of the last byte falls inside it
    std::string bytes;
    ValueStreamWriter w(bytes);
    for (const Value& v : values) {
        if (v.kind == 0)
            w.writeInteger(v.i);
        else if (v.kind == 1)
            w.writeSingle(v.d);
        else if (v.kind == 2)
            w.writeBoolean(v.i != 0);
        else
            w.writeString(v.s);
    }
    ASSERT_GT(bytes.size(), 1024u * 1024); // several pieces
    // The second pass drops the last byte of the stream. The final 70000 then has its tag and
    // three of its four bytes: the values before it must still be read, and this one must fail.
    for (const bool truncated : {false, true}) {
        std::istringstream in(truncated ? bytes.substr(0, bytes.size() - 1) : bytes);
        ValueStreamReader r(in);
        const std::size_t complete = truncated ? values.size() - 1 : values.size();
        for (std::size_t k = 0; k < complete; ++k) {
            const Value& v = values[k];
            if (v.kind == 0) {
                ASSERT_EQ(r.readInteger(), v.i) << k;
            } else if (v.kind == 1) {
                ASSERT_EQ(r.readSingle(), v.d) << k;
            } else if (v.kind == 2) {
                ASSERT_EQ(r.readBoolean(), v.i != 0) << k;
            } else {
                ASSERT_EQ(r.readString(), v.s) << k;
            }
        }
        if (!truncated) {
            EXPECT_EQ(r.consumed(), bytes.size());
        }
        // The failure mark must still be off after the last whole value, even where the data
        // behind it is cut; it is set by the read that fails.
        EXPECT_FALSE(r.failed());
        EXPECT_THROW(r.readInteger(), ValueStreamError); // the cut value, or the end of the data
        EXPECT_TRUE(r.failed());
    }
}

// Singles read many at a time come back as readSingle reads them one by one: integer tags among them, runs
// across the reader's piece boundaries at every offset, and a value that is not a number or is cut at the
// end of the data fails where the one-by-one reader fails, with the values before it read.
TEST(ValueStream, SinglesReadTogetherAsOneByOne) {
    std::string bytes;
    ValueStreamWriter w(bytes);
    const std::int32_t integers[] = {5, -300, 70000};
    for (int n = 0; n < 300000; ++n) {
        // 1009 leaves 1 when divided by 3, so the integers take turns: 5 at n = 0, -300 at 1009,
        // 70000 at 2018. They are 2, 3 and 5 bytes long where a single is always 5, which is what
        // moves the singles to new offsets.
        if (n % 1009 == 0)
            w.writeInteger(integers[n % 3]); // shifts the later singles against the piece boundaries
        else
            w.writeSingle(n * 0.37 - 1e4);
    }
    const std::size_t values = 300000;
    ASSERT_GT(bytes.size(), 1024u * 1024);
    // The expected values come from readSingle and not from the numbers written: it narrows the
    // singles and accepts the integers among them, and readSingles must agree with it in both.
    std::istringstream oneIn(bytes);
    ValueStreamReader one(oneIn);
    std::vector<double> expected(values);
    for (double& v : expected)
        v = one.readSingle();

    // From one value per call to 65537 per call. The last call takes what is left: with 7 that is
    // 1 value, with 65537 the fifth call takes 37852.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{65537}}) {
        std::istringstream in(bytes);
        ValueStreamReader r(in);
        std::vector<double> got(values);
        for (std::size_t at = 0; at < values; at += chunk)
            r.readSingles(got.data() + at, std::min(chunk, values - at));
        EXPECT_EQ(got, expected) << chunk;
        EXPECT_EQ(r.consumed(), bytes.size());
        EXPECT_FALSE(r.failed());
    }

    // A Boolean in the middle of a run, and the data cut inside the last value.
    std::string wrong = bytes.substr(0, 5 * 2000);
    // 10000 is the end of a value, so the Boolean lands between two values and not inside one: 2
    // bytes for the first integer, 1008 x 5 for its singles, 3 for the second integer and 991 x 5
    // more make 10000. The reader meets it after 2001 good values. A change to the stream above
    // must keep this sum in step.
    ValueStreamWriter(wrong).writeBoolean(true);
    wrong += bytes.substr(5 * 2000);
    // The second piece of data loses two bytes. Its last value, n = 299999, is not a multiple of
    // 1009 and so is a single, of which the tag and two bytes remain.
    for (const std::string& data : {wrong, bytes.substr(0, bytes.size() - 2)}) {
        std::istringstream oneBad(data), bad(data);
        ValueStreamReader a(oneBad), b(bad);
        // Counts the values that readSingle delivers before it raises. The assertion after the
        // loop makes sure that it did raise and did not simply reach the last value.
        std::size_t readOne = 0;
        try {
            for (; readOne < values; ++readOne)
                a.readSingle();
        } catch (const ValueStreamError&) {
        }
        ASSERT_LT(readOne, values);
        std::vector<double> got(values, -1.0);
        EXPECT_THROW(b.readSingles(got.data(), values), ValueStreamError);
        // After a failure both readers must stand at the same place with the same failure mark; a
        // run that fails halfway may not count bytes that the single reads would not have counted.
        EXPECT_EQ(b.consumed(), a.consumed());
        EXPECT_EQ(b.failed(), a.failed());
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(readOne), expected.begin()));
    }
}

// Load files add their letter and number behind the whole name, .mdb included, while result files
// replace the extension. The dot in the directory p.q must not be taken for one: proj without an
// extension becomes proj.dl1 in the same directory.
TEST(FileNames, LoadAndResultFiles) {
    EXPECT_EQ(nodeLoadFileName("/tmp/w/work.mdb", 2), "/tmp/w/work.mdb.T2");
    EXPECT_EQ(memberLoadFileName("/tmp/w/work.mdb", 12), "/tmp/w/work.mdb.D12");
    EXPECT_EQ(resultFileName("/tmp/p.q/proj.tzk", "ff", 3), "/tmp/p.q/proj.ff3");
    EXPECT_EQ(resultFileName("/tmp/p.q/proj", "dl", 1), "/tmp/p.q/proj.dl1");
}

TEST(LoadFiles, RecordsRoundTripWithTheirLayout) {
    TempDir dir;
    const std::string t = dir.file("w.mdb.T1"), d = dir.file("w.mdb.D1");
    {
        // The streams live in a block of their own so that they are closed, and their buffers
        // written out, before the files are read back.
        std::ofstream out(t, std::ios::binary);
        writeNodeLoadRecord(out, {1, 70000, {1, 2, 3, 4, 5, 6}});
        writeNodeLoadRecord(out, {2, 5, {0.01, 0, -0.02, 0, 0, 0.001}});
        std::ofstream dout(d, std::ios::binary);
        writeMemberLoadRecord(dout, {4, 9, {0.5, 2.5, 0, 0, -1, -2, 0.25, 0.75}});
    }
    const std::string tb = fileBytes(t), db = fileBytes(d);
    // The records lie one after another with no header or count, so the file size is a multiple of
    // the record size.
    ASSERT_EQ(tb.size(), 2 * kNodeLoadRecordSize);
    ASSERT_EQ(db.size(), kMemberLoadRecordSize);
    EXPECT_EQ(tb[0], 1);
    EXPECT_EQ(tb[1], 0); // padding
    // The kind is the first byte, padded so that the joint number starts at byte 4 and the values
    // at byte 8. The third value is then at 8 + 2 x 8 = 24, and the eighth value of a member load
    // at 8 + 7 x 8 = 64. The members of a record cannot be moved without changing the files.
    std::int32_t joint;
    std::memcpy(&joint, tb.data() + 4, 4);
    EXPECT_EQ(joint, 70000);
    double fz;
    std::memcpy(&fz, tb.data() + 8 + 16, 8);
    EXPECT_EQ(fz, 3.0);
    double v8;
    std::memcpy(&v8, db.data() + 8 + 56, 8);
    EXPECT_EQ(v8, 0.75);

    std::vector<NodeLoadRecord> nodes;
    ASSERT_TRUE(readNodeLoadFile(t, nodes));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].kind, 2);
    EXPECT_EQ(nodes[1].joint, 5);
    // Compared exactly: load files hold full doubles, unlike the member-force files with their
    // singles.
    EXPECT_EQ(nodes[1].value[5], 0.001);
    std::vector<MemberLoadRecord> members;
    ASSERT_TRUE(readMemberLoadFile(d, members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].kind, 4);
    EXPECT_EQ(members[0].element, 9);
    EXPECT_EQ(members[0].value[4], -1.0);
    // A file that is not there is answered with false and not with an exception, so a caller can
    // tell it from a damaged one, which raises ResultFileError.
    EXPECT_FALSE(readNodeLoadFile(dir.file("missing.T1"), nodes));
}

TEST(LoadFiles, TruncatedFileIsAnError) {
    TempDir dir;
    const std::string d = dir.file("w.mdb.D1");
    {
        std::ofstream out(d, std::ios::binary);
        // One whole record followed by three stray bytes. The rest must be reported and not
        // dropped, or a load file cut short would pass for one with fewer loads.
        writeMemberLoadRecord(out, {1, 1, {}});
        out.write("abc", 3);
    }
    std::vector<MemberLoadRecord> members;
    EXPECT_THROW(readMemberLoadFile(d, members), ResultFileError);
}

TEST(DisplacementFiles, RoundTripWithLayout) {
    TempDir dir;
    const std::string path = dir.file("p.dl1");
    // The joint number is an unsigned 16-bit number at the start of the record, so 65535 is the
    // largest it can hold; the rotations follow the translations, the first of them at byte 32.
    writeDisplacementFile(path, {{65535, {1.5, -2.25, 0.00001}, {0.1, 0.2, -0.3}}, {7, {}, {}}});
    const std::string bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 2 * kDisplacementRecordSize);
    std::uint16_t joint;
    std::memcpy(&joint, bytes.data(), 2);
    EXPECT_EQ(joint, 65535);
    double rx;
    std::memcpy(&rx, bytes.data() + 32, 8);
    EXPECT_EQ(rx, 0.1);
    std::vector<DisplacementRecord> back;
    ASSERT_TRUE(readDisplacementFile(path, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].translation[1], -2.25);
    EXPECT_EQ(back[1].joint, 7);
}

TEST(MemberForceFiles, BlocksRoundTrip) {
    TempDir dir;
    const std::string path = dir.file("p.ff1");
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(path);
    // Blocks of different lengths, so that the second is read correctly only if the first was
    // consumed to its last byte.
    const TNoiluc a = sampleBlock(19), b = sampleBlock(3);
    w.GhiKhoi(a);
    w.GhiKhoi(b);
    w.Dong();
    TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    std::vector<TNoiluc> back;
    // The file stores no number of blocks: reading goes on until ConDuLieu finds no more data.
    while (r.ConDuLieu()) {
        back.emplace_back();
        r.DocKhoi(back.back());
    }
    r.Dong();
    ASSERT_EQ(back.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TNoiluc& in = i == 0 ? a : b;
        const TNoiluc& out = back[i];
        EXPECT_EQ(out.tenMe, in.tenMe);
        EXPECT_EQ(out.ten, in.ten);
        EXPECT_EQ(out.smc, in.smc);
        EXPECT_EQ(out.smcbd, in.smcbd);
        EXPECT_EQ(out.vc2, in.vc2);
        EXPECT_EQ(out.tt, in.tt);
        ASSERT_EQ(out.vitri.size(), in.vitri.size());
        for (int k = 1; k <= 6; ++k) {
            ASSERT_EQ(out.nlthanh[k].size(), static_cast<std::size_t>(in.smc + 1));
            // Station 0 is left out, since its slot is not stored. The forces went through
            // singles, so the expected value is narrowed the same way.
            for (int m = 1; m <= in.smc; ++m)
                EXPECT_EQ(out.nlthanh[k][m], static_cast<double>(static_cast<float>(in.nlthanh[k][m])));
        }
    }
}

// The stored count includes the unused slot 0, so an array of count 1 is a block without stations:
// the count is written and no value follows it.
TEST(MemberForceFiles, ArrayOfCountOneStoresNoValues) {
    TempDir dir;
    const std::string path = dir.file("p.ff1");
    TNoiluc b;
    for (int k = 1; k <= 6; ++k)
        b.nlthanh[k].assign(1, 0.0);
    b.vitri.assign(1, 0.0);
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(path);
    w.GhiKhoi(b);
    w.Dong();
    // Nine header values (7 one-byte integers of 2 bytes, 2 Booleans of 1 byte) and 7 counts of 2 bytes.
    EXPECT_EQ(fileBytes(path).size(), 7u * 2 + 2 + 7u * 2);
}

TEST(MemberForceFiles, TruncatedBlockIsAnError) {
    TempDir dir;
    const std::string path = dir.file("p.ff1");
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(path);
    w.GhiKhoi(sampleBlock(5));
    w.Dong();
    // The positions are the last array of a block and each is five bytes, so cutting three leaves
    // the last one with its tag and a single byte. The caller must see ResultFileError, the error
    // of the file, and not the stream's own.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    TNoiluc b;
    EXPECT_THROW(r.DocKhoi(b), ResultFileError);
}

TEST(MemberForceFiles, ValueOutsideItsFieldStops) {
    TempDir dir;
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(dir.file("p.ff1"));
    TNoiluc b = sampleBlock(3);
    // Member numbers end at 65535 in the narrow layout, which TaoGhi takes when none is given. The
    // station count smc has a narrower range of its own, which 300 exceeds.
    b.tenMe = 70000;
    EXPECT_THROW(w.GhiKhoi(b), ResultFileError);
    b = sampleBlock(3);
    b.smc = 300;
    EXPECT_THROW(w.GhiKhoi(b), ResultFileError);
}

// The narrow layout, byte for byte: no marker, the nine header values (integers in their narrowest tag,
// 65,535 the largest number) and the arrays, each a count and singles.
TEST(MemberForceFiles, NarrowLayoutBytes) {
    TempDir dir;
    TNoiluc b;
    b.tenMe = 65535;
    b.ten = 300;
    b.smc = 1;
    b.smcbd = 1;
    b.vc2 = true;
    b.td = 2;
    b.tk = 1;
    b.tt = 65535;
    const float values[7] = {0, 1.0f, 2.0f, -0.5f, 0.25f, 4.0f, 8.0f};
    for (int k = 1; k <= 6; ++k)
        b.nlthanh[k] = {0, values[k]};
    b.vitri = {0, 0.0};
    const std::string path = dir.file("p.ff1");
    EXPECT_EQ(forceFileLayoutFor(65535), ForceFileLayout::Narrow);
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(path, forceFileLayoutFor(65535));
    w.GhiKhoi(b);
    w.Dong();
    // 65535 is past 32767 and so takes tag 4 with four bytes, lowest first; 300 is tag 3 with 44
    // and 1, as 44 + 1 x 256 = 300. The 8 and 9 are the two Booleans, false and true, between the
    // station numbers and the last three integers.
    std::string expected = {4, '\xff', '\xff', 0, 0, 3, 44, 1, 2, 1, 2, 1, 8, 9, 2, 2, 2, 1, 4, '\xff', '\xff', 0, 0};
    // The six force components and then the positions, which are the seventh array. Each is the
    // count 2 (slot 0 and one station), tag 15 and the four bytes of one single.
    for (int k = 1; k <= 7; ++k) {
        const float v = k <= 6 ? values[k] : 0.0f;
        expected += std::string{2, 2, 15};
        expected.append(reinterpret_cast<const char*>(&v), 4);
    }
    EXPECT_EQ(fileBytes(path), expected);
}

// The wide layout: the marker first, then the same blocks with member and element numbers past 65,535;
// the reader finds the layout by itself, and the other fields keep their widths.
TEST(MemberForceFiles, WideLayoutRoundTripsBothKindsOfBlock) {
    TempDir dir;
    EXPECT_EQ(forceFileLayoutFor(65536), ForceFileLayout::Wide);
    const std::string path = dir.file("p.ff1");
    TNoiluc a = sampleBlock(5);
    a.tenMe = 65536;
    // The largest 32-bit number: past 65535 the wide layout takes any member or element number up
    // to here.
    a.ten = 2147483647;
    a.tt = 100000;
    TReadWriteBlockNoiLuc w;
    w.TaoGhi(path, ForceFileLayout::Wide);
    w.GhiKhoi(a);
    // A block encoded beforehand may follow one written by GhiKhoi in the same file; the reader
    // sees no difference between them.
    std::string encoded;
    encodeBlock(sampleBlock(3), encoded, path, ForceFileLayout::Wide);
    w.writeEncoded(encoded);
    // The station count keeps its limit in the wide layout. The refused block must leave nothing
    // in the file, which the reading below confirms: it finds two blocks and then the end.
    TNoiluc wrong = sampleBlock(3);
    wrong.smc = 300;
    EXPECT_THROW(w.GhiKhoi(wrong), ResultFileError);
    w.Dong();
    const std::string bytes = fileBytes(path);
    // The marker is an ordinary short text value, tag 6 with a one-byte length, so the reader can
    // tell it from a narrow file, whose first value is an integer.
    const std::string marker = std::string{6, static_cast<char>(kWideLayoutMarker.size())} + std::string(kWideLayoutMarker);
    ASSERT_EQ(bytes.substr(0, marker.size()), marker);
    std::string narrow;
    encodeBlock(sampleBlock(3), narrow, path);
    EXPECT_EQ(encoded, narrow); // blocks whose numbers fit are encoded alike
    TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    EXPECT_EQ(r.layout(), ForceFileLayout::Wide);
    TNoiluc back;
    r.DocKhoi(back);
    EXPECT_EQ(back.tenMe, 65536);
    EXPECT_EQ(back.ten, 2147483647);
    EXPECT_EQ(back.tt, 100000);
    EXPECT_EQ(back.smc, 5);
    EXPECT_EQ(back.nlthanh[6][5], static_cast<double>(static_cast<float>(a.nlthanh[6][5])));
    // Read into the block that still holds five stations; the header of the second block must
    // replace that of the first.
    r.DocKhoi(back);
    EXPECT_EQ(back.tenMe, 300);
    EXPECT_FALSE(r.ConDuLieu());
    r.Dong();

    KNoiLucth c;
    c.tenPtMe = 70000;
    c.ten = 70001;
    c.tt = 70002;
    c.smc_bc = 2;
    c.Tong_mc = 2;
    // Sizes include slot 0: three entries are two stations, and the single entry of nldhmc below
    // is none. The extremes of a station are numbered 1 to 12, so [2][12] is the last one stored
    // and shows that the reader kept its place throughout.
    c.vtmc = {0, 0.0, 1.5};
    c.nlthmc.resize(3);
    c.nlthmc[2][12].NL[3] = -4.5;
    c.nlthmc[2][12].idXuatBC = 7;
    c.nldhmc.resize(1);
    c.chth.resize(3);
    c.KieuGT.resize(3);
    c.chth[2][12] = "TH7";
    const std::string combination = dir.file("p.ff2");
    w.TaoGhiToHop(combination, ForceFileLayout::Wide);
    w.GhiKhoiToHop(c);
    w.DongToHop();
    r.MoDoc(combination);
    KNoiLucth d;
    // The same reader goes on to a combination file; MoDoc opens both kinds, and the caller must
    // choose DocKhoi or DocKhoiToHop to match what the file holds.
    r.DocKhoiToHop(d);
    EXPECT_FALSE(r.ConDuLieu());
    EXPECT_EQ(d.tenPtMe, 70000);
    EXPECT_EQ(d.ten, 70001);
    EXPECT_EQ(d.tt, 70002);
    EXPECT_EQ(d.nlthmc[2][12].NL[3], -4.5);
    EXPECT_EQ(d.chth[2][12], "TH7");

    // The narrow layout still refuses such numbers, before anything of the block is written.
    TReadWriteBlockNoiLuc n;
    n.TaoGhiToHop(dir.file("p.ff3"));
    EXPECT_THROW(n.GhiKhoiToHop(c), ResultFileError);
    n.DongToHop();
    EXPECT_TRUE(fileBytes(dir.file("p.ff3")).empty());

    // A wide file of no block holds its marker alone, and reads as empty.
    w.TaoGhi(dir.file("p.ff4"), ForceFileLayout::Wide);
    w.Dong();
    r.MoDoc(dir.file("p.ff4"));
    EXPECT_EQ(r.layout(), ForceFileLayout::Wide);
    EXPECT_FALSE(r.ConDuLieu());
}

// A file that opens with a text other than the marker is no member-force file of either layout.
TEST(MemberForceFiles, OtherTextFirstIsRefusedNamingTheFile) {
    TempDir dir;
    // One text is different from the marker and the other merely begins with it: the comparison
    // must cover the whole text, not its start.
    for (const std::string& text : {std::string("NoiLuc16"), std::string(kWideLayoutMarker) + "x"}) {
        const std::string path = dir.file("p.ff1");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            ValueStreamWriter w(out);
            w.writeString(text);
            w.writeInteger(1);
        }
        TReadWriteBlockNoiLuc r;
        try {
            r.MoDoc(path);
            FAIL() << "opened a file that starts with \"" << text << "\"";
        } catch (const ResultFileError& e) {
            // The user has to learn which file is at fault, so the path must be in the message.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // A marker cut short.
    const std::string path = dir.file("p.ff2");
    // Tag 6 announces eight bytes and two follow. The temporary stream is closed at the end of the
    // statement, so the file is complete when it is opened.
    std::ofstream(path, std::ios::binary) << std::string{6, 8, 'N', 'o'};
    TReadWriteBlockNoiLuc r;
    EXPECT_THROW(r.MoDoc(path), ResultFileError);
}

TEST(MemberForceFiles, CombinationBlocksRoundTrip) {
    TempDir dir;
    const std::string path = dir.file("p.ff3");
    KNoiLucth b;
    b.tenPtMe = 4;
    b.ten = 5;
    b.smc_bc = 3;
    b.Tong_mc = 2;
    b.vc1 = true;
    b.td = 1;
    b.tk = 2;
    b.tt = 5;
    b.vtmc = {0, 0.0, 3.0};
    b.nlthmc.resize(3);
    b.nldhmc.resize(3);
    b.chth.resize(3);
    b.KieuGT.resize(3);
    // Stations and extremes both start at 1; their slots 0 stay as constructed and are not stored.
    for (int s = 1; s <= 2; ++s) {
        for (int e = 1; e <= 12; ++e) {
            for (int k = 1; k <= 6; ++k)
                b.nlthmc[s][e].NL[k] = s * 100 + e + k * 0.5;
            b.nlthmc[s][e].idXuatBC = e;
            b.chth[s][e] = "TH" + std::to_string(e);
            b.KieuGT[s][e] = e % 2 ? "Mmax" : "Mmin";
        }
        b.nldhmc[s].NL[3] = -s;
        // 40000 needs the four-byte integer form, while the indexes of the extremes above fit one
        // byte.
        b.nldhmc[s].idXuatBC = 40000;
    }
    b.chth[1][1] = "Tổ hợp cơ bản 1";
    TReadWriteBlockNoiLuc w;
    w.TaoGhiToHop(path);
    w.GhiKhoiToHop(b);
    w.DongToHop();
    TReadWriteBlockNoiLuc r;
    r.MoDoc(path);
    KNoiLucth c;
    r.DocKhoiToHop(c);
    EXPECT_FALSE(r.ConDuLieu());
    EXPECT_EQ(c.tenPtMe, 4);
    EXPECT_TRUE(c.vc1);
    ASSERT_EQ(c.nlthmc.size(), 3u);
    EXPECT_EQ(c.nlthmc[2][12].NL[6], 200 + 12 + 3.0);
    EXPECT_EQ(c.nlthmc[2][12].idXuatBC, 12);
    EXPECT_EQ(c.nldhmc[2].NL[3], -2);
    EXPECT_EQ(c.nldhmc[1].idXuatBC, 40000);
    EXPECT_EQ(c.chth[1][1], "Tổ hợp cơ bản 1");
    EXPECT_EQ(c.KieuGT[2][2], "Mmin");
}

namespace {

// The bytes of a combination block written value by value, as the file's readers take them.
std::string combinationBlockBytes(const KNoiLucth& b) {
    std::string out;
    ValueStreamWriter w(out);
    for (int v : {b.tenPtMe, b.ten, b.smc_bc, b.Tong_mc})
        w.writeInteger(v);
    w.writeBoolean(b.vc1);
    w.writeBoolean(b.vc2);
    for (int v : {b.td, b.tk, b.tt})
        w.writeInteger(v);
    w.writeInteger(static_cast<std::int32_t>(b.vtmc.size()));
    for (std::size_t i = 1; i < b.vtmc.size(); ++i)
        w.writeSingle(b.vtmc[i]);
    // An extreme is its six components as singles and then its index; the index follows each set
    // and is not gathered in a list of its own.
    const auto extreme = [&](const KNLthanh& x) {
        for (int k = 1; k <= 6; ++k)
            w.writeSingle(x.NL[static_cast<std::size_t>(k)]);
        w.writeInteger(x.idXuatBC);
    };
    w.writeInteger(static_cast<std::int32_t>(b.nlthmc.size()));
    for (std::size_t s = 1; s < b.nlthmc.size(); ++s)
        for (int e = 1; e <= 12; ++e)
            extreme(b.nlthmc[s][e]);
    w.writeInteger(static_cast<std::int32_t>(b.nldhmc.size()));
    for (std::size_t s = 1; s < b.nldhmc.size(); ++s)
        extreme(b.nldhmc[s]);
    for (const auto* t : {&b.chth, &b.KieuGT}) {
        w.writeInteger(static_cast<std::int32_t>(t->size()));
        for (std::size_t s = 1; s < t->size(); ++s)
            for (int e = 1; e <= 12; ++e)
                w.writeString((*t)[s][e]);
    }
    return out;
}

} // namespace

// A combination block with every kind of text (empty, short ASCII, 255 and 256 ASCII bytes, Vietnamese) and
// indexes of every integer width.
KNoiLucth variedCombinationBlock() {
    KNoiLucth b;
    b.tenPtMe = 300, b.ten = 7, b.smc_bc = 2, b.Tong_mc = 2, b.vc2 = true, b.td = 1, b.tk = 0, b.tt = 7;
    b.vtmc = {0, 0.0, 2.5};
    b.nlthmc.resize(3);
    b.nldhmc.resize(3);
    b.chth.resize(3);
    b.KieuGT.resize(3);
    const std::string texts[] = {"", "TH1", std::string(255, 'a'), std::string(256, 'b'), "Tổ hợp 2", "Q2ln,M3ln"};
    const std::int32_t indexes[] = {0, -128, 127, 128, -129, 40000, -40000, 2000000000};
    int n = 0;
    for (int s = 1; s <= 2; ++s) {
        // Starts at 0 and not at 1, so that the unused slots hold values too: an encoder that
        // stored them would give bytes that differ from the expected ones.
        for (int e = 0; e <= 12; ++e) {
            for (int k = 0; k <= 6; ++k)
                b.nlthmc[s][e].NL[k] = (s * 13 + e) * 1.25 - k * 1e30;
            // n moves on in this line, so the names below use the next number: for s = 1, e = 0
            // the index is the first of its list and the names are texts[1] and texts[4]. With
            // lists of 8 and 6 entries the pairings of index and names keep changing.
            b.nlthmc[s][e].idXuatBC = indexes[n++ % 8];
            b.chth[s][e] = texts[n % 6];
            b.KieuGT[s][e] = texts[(n + 3) % 6];
        }
        // Values at the edges of a single: a negative zero whose sign must be kept, 1e-40 below
        // the smallest normal single and 1e39 above the largest. The encoder must narrow them as
        // writeSingle does.
        b.nldhmc[s].NL = {0, -0.0, 1e-40, 3.5, -7, 1e39, 2};
        b.nldhmc[s].idXuatBC = indexes[(s + 4) % 8];
    }
    return b;
}

// A combination block's bytes are those of its values written one by one.
TEST(MemberForceFiles, CombinationBlockBytesAreThoseOfItsValues) {
    TempDir dir;
    const std::string path = dir.file("p.ff2");
    const KNoiLucth b = variedCombinationBlock();
    TReadWriteBlockNoiLuc f;
    f.TaoGhiToHop(path);
    f.GhiKhoiToHop(b);
    f.DongToHop();
    EXPECT_EQ(fileBytes(path), combinationBlockBytes(b));
}

namespace {

// `bytes` made "kept", with room behind it that holds other bytes (what an uncleared buffer shows when the
// encoder leaves a byte of its room unwritten).
void keptWithUsedRoom(std::string& bytes) { bytes = "kept"; }
void keptWithUsedRoom(EncodedBytes& bytes) {
    // Filled first and cut to four afterwards: the room behind the kept bytes then holds 0x5a,
    // which would appear in the block wherever the encoder skipped a byte.
    bytes.assign(1 << 16, '\x5a');
    bytes.resize(4);
    std::memcpy(bytes.data(), "kept", 4);
}

// The views point into the buffer and hold no copy, so each is used before the buffer is changed
// again.
std::string_view viewOf(const std::string& bytes) { return bytes; }
std::string_view viewOf(const EncodedBytes& bytes) { return {bytes.data(), bytes.size()}; }

} // namespace

// Combination blocks encoded ahead (each after other bytes of the buffer it is appended to, in either kind
// of buffer) and handed to writeEncoded make the file GhiKhoiToHop makes, in either layout; a header
// outside the layout's range raises before anything of the block is appended.
TEST(MemberForceFiles, CombinationBlocksEncodedAheadAreWhatGhiKhoiToHopWrites) {
    TempDir dir;
    KNoiLucth second = variedCombinationBlock();
    second.tenPtMe = 70000; // wide only
    second.smc_bc = 1;
    // The buffer is the lambda's own copy and serves both layouts in turn, so the second round
    // starts with one that has already grown.
    const auto check = [&](auto bytes, const std::string& kind) {
        for (const ForceFileLayout layout : {ForceFileLayout::Narrow, ForceFileLayout::Wide}) {
            SCOPED_TRACE(kind);
            const bool wide = layout == ForceFileLayout::Wide;
            const std::string direct = dir.file(wide ? "d.ffw" : "d.ffn");
            const std::string ahead = dir.file(kind + (wide ? "a.ffw" : "a.ffn"));
            TReadWriteBlockNoiLuc f;
            f.TaoGhiToHop(direct, layout);
            f.GhiKhoiToHop(variedCombinationBlock());
            if (wide)
                f.GhiKhoiToHop(second);
            f.DongToHop();
            TReadWriteBlockNoiLuc g;
            g.TaoGhiToHop(ahead, layout);
            keptWithUsedRoom(bytes);
            encodeCombinationBlock(variedCombinationBlock(), bytes, ahead, layout);
            // The first four bytes are the "kept" that was there before the block; the encoder
            // appends behind them, and the block alone goes to the file.
            g.writeEncoded(viewOf(bytes).substr(4));
            keptWithUsedRoom(bytes);
            if (wide) {
                encodeCombinationBlock(second, bytes, ahead, layout);
                g.writeEncoded(viewOf(bytes).substr(4));
            } else {
                EXPECT_THROW(encodeCombinationBlock(second, bytes, ahead, layout), ResultFileError);
                // The range check comes before the first append, so a caller can go on using a
                // buffer that holds earlier blocks.
                EXPECT_EQ(viewOf(bytes), "kept");
            }
            g.DongToHop();
            EXPECT_EQ(fileBytes(ahead), fileBytes(direct));
            // Searched for and not compared with the whole file, because a wide file has its
            // marker before the block and a second block after it.
            EXPECT_NE(fileBytes(direct).find(combinationBlockBytes(variedCombinationBlock())), std::string::npos);
        }
    };
    check(std::string(), "string");
    check(EncodedBytes(), "uncleared");
}

// Long names and an empty last one: whatever room the block's buffer has left before the count of the
// second list of names (the first name's length walks it through every value), the block is its values.
TEST(MemberForceFiles, CombinationBlockWithAnEmptyLastNameAfterLongOnes) {
    TempDir dir;
    for (int x = 1; x <= 255; ++x) {
        KNoiLucth b;
        b.tenPtMe = 3, b.ten = 4, b.smc_bc = 2, b.Tong_mc = 2, b.td = 1, b.tk = 1, b.tt = 4;
        b.vtmc = {0, 0.0, 1.0};
        b.nlthmc.resize(3);
        b.nldhmc.resize(3);
        b.chth.resize(3);
        b.KieuGT.resize(3);
        // A name of up to 255 bytes is stored with a tag and a one-byte count, so those of the
        // second station from 254 down to 2 take 256, 128, 64, 32, 16, 8 and 4 bytes. The empty
        // one at the end takes five, a tag and a four-byte count: more than the name of two bytes
        // before it, which room reckoned from the text length alone would miss.
        const int lengths[2][12] = {{x, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
                                    {10, 10, 10, 255, 254, 126, 62, 30, 14, 6, 2, 0}};
        for (int s = 1; s <= 2; ++s) {
            for (int e = 1; e <= 12; ++e) {
                b.chth[s][e] = std::string(static_cast<std::size_t>(lengths[s - 1][e - 1]), 'c');
                b.KieuGT[s][e] = "Q2ln";
            }
        }
        const std::string path = dir.file("r" + std::to_string(x) + ".ff2");
        TReadWriteBlockNoiLuc f;
        f.TaoGhiToHop(path);
        f.GhiKhoiToHop(b);
        f.DongToHop();
        ASSERT_EQ(fileBytes(path), combinationBlockBytes(b)) << "first name of " << x << " bytes";
        // The same in a buffer whose room is not cleared: every byte of the block is written.
        EncodedBytes bytes;
        // Done anew in each round, so that the room behind the four bytes holds 0x5a again and not
        // the block of the round before.
        keptWithUsedRoom(bytes);
        encodeCombinationBlock(b, bytes, path);
        ASSERT_EQ(viewOf(bytes), "kept" + combinationBlockBytes(b)) << "first name of " << x << " bytes";
    }
}

namespace {

// Peak resident memory of this process so far, in kB.
long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Writes the value stream that `fill` makes to `path`.
template <typename Fill> void writeStream(const std::string& path, Fill fill) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ValueStreamWriter w(out);
    fill(w);
}

// The nine header values in the order both kinds of block share: four integers, two Booleans,
// three integers. `count` is the third, the station count, and with a value in range the damage
// lies in what the caller writes next.
void writeHeader(ValueStreamWriter& w, int count) {
    for (int v : {1, 2, count, 3})
        w.writeInteger(v);
    w.writeBoolean(false);
    w.writeBoolean(false);
    for (int v : {1, 1, 1})
        w.writeInteger(v);
}

// Writes the start of a text that is not there: its tag and a claimed length. These bytes go to
// the stream directly, so the writer is flushed first, or values it still holds could end up
// behind them.
void writeTag(ValueStreamWriter& w, std::ofstream& out, std::uint8_t tag, std::int32_t length) {
    w.flush();
    out.write(reinterpret_cast<const char*>(&tag), 1);
    out.write(reinterpret_cast<const char*>(&length), 4);
}

} // namespace

// Small damaged files whose stored counts and lengths claim far more than they hold: each read fails
// with a message naming the file, the field and the value, and allocates nothing near the claim.
TEST(MemberForceFiles, StoredCountsAndLengthsAreCheckedAgainstTheFile) {
    TempDir dir;
    struct Case {
        std::string what;
        bool combination;
        std::function<void(const std::string&)> make;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"station count of 2^31 - 1 in a 22-byte file", false,
         [](const std::string& p) {
             writeStream(p, [](ValueStreamWriter& w) {
                 writeHeader(w, 3);
                 w.writeInteger(2147483647);
             });
         },
         {"nlthanh[1]", "2147483647"}},
        {"negative count", false,
         [](const std::string& p) {
             writeStream(p, [](ValueStreamWriter& w) {
                 writeHeader(w, 3);
                 w.writeInteger(-5);
             });
         },
         {"nlthanh[1]", "-5"}},
        {"header field past its width", false,
         [](const std::string& p) { writeStream(p, [](ValueStreamWriter& w) { writeHeader(w, 300); }); },
         {"smc", "300"}},
        {"extremes per station past the data", true,
         [](const std::string& p) {
             // The position list has count 1 and so no values. The next count then claims 99,999
             // stations of twelve extremes, while a single value follows it.
             writeStream(p, [](ValueStreamWriter& w) {
                 writeHeader(w, 3);
                 w.writeInteger(1); // vtmc
                 w.writeInteger(100000);
                 w.writeSingle(1.0);
             });
         },
         {"nlthmc", "100000"}},
        {"text of 2^31 - 1 bytes", true,
         [](const std::string& p) {
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             ValueStreamWriter w(out);
             writeHeader(w, 3);
             for (int k = 0; k < 3; ++k)
                 w.writeInteger(1); // vtmc, nlthmc, nldhmc
             // Count 2 is one station, so the reader goes on to its first name and meets the false
             // length there; the three lists before it are empty.
             w.writeInteger(2); // chth: one station of 12 texts
             writeTag(w, out, valuetag::LString, 2147483647);
             out << std::string(24, 'x');
         },
         {"kết thúc"}},
        {"UTF-16 text of 2^31 - 1 characters", true,
         [](const std::string& p) {
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             ValueStreamWriter w(out);
             writeHeader(w, 3);
             for (int k = 0; k < 3; ++k)
                 w.writeInteger(1);
             // Twice 2147483647 is 4294967294 bytes, past what a signed 32-bit number holds; the
             // size of the text has to be compared with the remaining data in a wider type.
             w.writeInteger(2);
             writeTag(w, out, valuetag::WString, 2147483647);
             out << std::string(24, 'x');
         },
         {"kết thúc"}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("p.ff1");
        c.make(path);
        const long before = peakMemoryKb();
        TReadWriteBlockNoiLuc r;
        // Opened outside the try: these files begin with an integer and not with a text, so
        // opening must accept them, and the damage has to be found by the read of the block.
        r.MoDoc(path);
        std::string message;
        try {
            if (c.combination) {
                KNoiLucth b;
                r.DocKhoiToHop(b);
            } else {
                TNoiluc b;
                r.DocKhoi(b);
            }
        } catch (const ResultFileError& e) {
            message = e.what();
        }
        r.Dong();
        // An empty message means that the damaged block was read without an error.
        ASSERT_FALSE(message.empty()) << c.what;
        EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
        // 64 MiB leaves room for ordinary buffers, yet is far below the 2 GiB and more that the
        // false lengths claim.
        EXPECT_LT(peakMemoryKb() - before, 64 * 1024) << c.what;
    }
}

namespace kp::solver {
namespace {

// A writer of result files that the system refuses (here a file-size limit of 4 KiB, in a child process so
// that the limit stays there) raises ResultFileWriteError, worded as the run's log shows it: the file's name
// and the system's reason in Vietnamese.
TEST(ResultFileWrites, ARefusedWriteNamesTheFileAndTheSystemsReason) {
    TempDir dir;
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
    } writers[] = {
        {"NhaMau.ff1",
         [](const std::string& path) {
             TReadWriteBlockNoiLuc w;
             w.TaoGhi(path);
             // Each block has seven arrays of 2 + 20 x 5 = 102 bytes besides its header, so 200 of
             // them come to more than 140,000 bytes, far past the limit of 4096. Closing is part
             // of the tested write, since buffered bytes may meet the limit only there.
             for (int i = 0; i < 200; ++i)
                 w.GhiKhoi(sampleBlock(20));
             w.Dong();
         }},
        {"NhaMau.dl1",
         [](const std::string& path) {
             std::vector<DisplacementRecord> records(500);
             writeDisplacementFile(path, records);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const std::string path = dir.file(w.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child ignores SIGXFSZ, whose default action would kill it at the limit; the write
        // then fails with EFBIG, which the writer can report. It leaves by _exit on each path, so
        // that neither the destructor of TempDir removes the parent's directory nor the test
        // framework goes on running in a second process.
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                w.write(path);
            } catch (const ResultFileWriteError& e) {
                const bool worded =
                    std::string(e.what()) == "Không ghi được kết quả phân tích " + path + ": tệp quá lớn";
                ::_exit(worded && e.path() == path && e.systemError() == EFBIG ? 0 : 2);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(1); // nothing refused
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // False if a signal ended the child, in which case there is no exit code to look at.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: nothing refused, 2: other words, 3: another error";
    }
}

} // namespace
} // namespace kp::solver
