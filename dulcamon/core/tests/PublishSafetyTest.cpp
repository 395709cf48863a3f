// Publishing from the command line never reports success for a wrong or
// incomplete result, and a hostile project folder cannot make it misbehave:
// names of files the save writes, copies that fail, special files, symbolic
// links and the leftovers of runs that were killed.
#include "KztTestSupport.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace kzt::testsupport;

namespace {

const char* const kRuntime = "// runtime\n";

class DulcamonPublishSafety : public ::testing::Test
{
protected:
    TempFolder m_folder;
    const fs::path m_root = m_folder.path();

    void SetUp() override
    {
        for (const char* sub : {"work", "home", "share", "project", "tmp"})
            fs::create_directories(m_root / sub);
        writeFile(m_root / "share" / "dulcamon10.js", kRuntime);
    }

    // Every run is stopped after 20 seconds, so a hang fails instead of
    // blocking the suite.
    ProgramRun run(const std::vector<std::string>& args, const std::string& limits = "")
    {
        return runProgram("dulcamon", args, m_root / "work",
                          {{"HOME", (m_root / "home").string()},
                           {"XDG_DATA_HOME", (m_root / "home" / "data").string()},
                           {"XDG_CONFIG_HOME", (m_root / "home" / "config").string()},
                           {"DULCAMON_SHARE_DIR", (m_root / "share").string()},
                           {"TMPDIR", (m_root / "tmp").string()}},
                          m_root, limits + (limits.empty() ? "" : " && ") + "timeout 20");
    }

    // A project whose two items use the given normal and mouse-over images.
    std::string projectWithImages(const std::string& first, const std::string& second)
    {
        std::string text = readFile(fs::path(KZT_TEST_DATA_DIR) / "default_item_with_child.dlcg");
        text.replace(text.find("#$@20#$@#$@#$@408080"), 20, "#$@20#$@" + first + "#$@#$@408080");
        text.replace(text.find("#$@20#$@#$@#$@408080"), 20, "#$@20#$@#$@" + second + "#$@408080");
        return text;
    }
    fs::path project() const { return m_root / "project" / "menu.dlcg"; }
};

} // namespace

TEST_F(DulcamonPublishSafety, itemFilesNamedLikeTheSavesOwnFiles_neverReplaceThem)
{
    // Pictures named like the page, the project file, the report and the
    // runtime script; the folder holds old files of those names.
    std::string text = projectWithImages("menu.html", "dulcamon10.js");
    text.replace(text.find("#$@20#$@menu.html#$@#$@"), 23, "#$@20#$@menu.html#$@menu.dlcg#$@");
    text.replace(text.find("#$@20#$@#$@dulcamon10.js#$@"), 27,
                 "#$@20#$@menu_PublishReport.txt#$@dulcamon10.js#$@");
    writeFile(project(), text);
    for (const char* name : {"menu.html", "dulcamon10.js", "menu_PublishReport.txt"})
        writeFile(m_root / "project" / name, "old file");

    const ProgramRun page = run({"--build-html", project().string()});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    const ProgramRun report = run({"--report", project().string()});
    ASSERT_EQ(report.exitCode, 0) << report.err;

    // In place and into another folder that holds the old files too.
    fs::create_directories(m_root / "site");
    for (const char* name : {"menu.html", "menu.dlcg", "dulcamon10.js", "menu_PublishReport.txt"})
        writeFile(m_root / "site" / name, "old file");
    for (const fs::path& folder : {m_root / "project", m_root / "site"}) {
        SCOPED_TRACE(folder.string());
        const ProgramRun publish = run({"--publish", project().string(), "--to", folder.string()});
        ASSERT_EQ(publish.exitCode, 0) << publish.err;
        EXPECT_EQ(readFile(folder / "menu.html"), page.out);
        EXPECT_EQ(readFile(folder / "menu.dlcg"), text);
        EXPECT_EQ(readFile(folder / "dulcamon10.js"), kRuntime);
        EXPECT_EQ(readFile(folder / "menu_PublishReport.txt"), report.out);
        // The report still lists them, and the author is told why they were left out.
        EXPECT_NE(report.out.find("  menu.html\r\n  menu_PublishReport.txt\r\n  menu.dlcg\r\n  dulcamon10.js\r\n"),
                  std::string::npos);
        for (const char* name : {"menu.html", "menu.dlcg", "dulcamon10.js", "menu_PublishReport.txt"})
            EXPECT_NE(publish.err.find(std::string("\"") + name + "\" was not copied: this save writes a file"),
                      std::string::npos)
                << publish.err;
    }
}

TEST_F(DulcamonPublishSafety, aCopyThatFailsWhileWriting_failsThePublish_aMissingSourceDoesNot)
{
    writeFile(project(), projectWithImages("pic.gif", "gone.gif"));
    writeFile(m_root / "project" / "pic.gif", "GIF89a");

    // A missing picture leaves no copy and no message.
    ProgramRun publish = run({"--publish", project().string(), "--to", (m_root / "fine").string()});
    EXPECT_EQ(publish.exitCode, 0) << publish.err;
    EXPECT_EQ(publish.err, "");
    EXPECT_FALSE(fs::exists(m_root / "fine" / "gone.gif"));

    // A folder in the way of the runtime script.
    fs::create_directories(m_root / "a" / "dulcamon10.js");
    publish = run({"--publish", project().string(), "--to", (m_root / "a").string()});
    EXPECT_EQ(publish.exitCode, 1);
    EXPECT_NE(publish.err.find("dulcamon10.js"), std::string::npos) << publish.err;
    EXPECT_NE(publish.err.find("Is a directory"), std::string::npos) << publish.err;

    // A folder in the way of a picture.
    fs::create_directories(m_root / "b" / "pic.gif");
    publish = run({"--publish", project().string(), "--to", (m_root / "b").string()});
    EXPECT_EQ(publish.exitCode, 1);
    EXPECT_NE(publish.err.find("pic.gif"), std::string::npos) << publish.err;
    EXPECT_NE(publish.err.find("Is a directory"), std::string::npos) << publish.err;
}

TEST_F(DulcamonPublishSafety, publishingInPlace_leavesTheProjectsOwnPicturesAsTheyAre)
{
    writeFile(project(), projectWithImages("pic.gif", ""));
    writeFile(m_root / "project" / "pic.gif", "GIF89a");
    // The author keeps the picture under a second name as well.
    fs::create_hard_link(m_root / "project" / "pic.gif", m_root / "shared.gif");
    struct stat before {};
    ASSERT_EQ(::stat((m_root / "project" / "pic.gif").c_str(), &before), 0);

    const ProgramRun publish = run({"--publish", project().string()});
    EXPECT_EQ(publish.exitCode, 0) << publish.err;
    EXPECT_EQ(publish.err, "");
    EXPECT_TRUE(fs::exists(m_root / "project" / "menu.html"));
    // The very same file, not a copy put over it.
    struct stat after {};
    ASSERT_EQ(::stat((m_root / "project" / "pic.gif").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fs::hard_link_count(m_root / "shared.gif"), 2u);
    EXPECT_EQ(readFile(m_root / "project" / "pic.gif"), "GIF89a");
    EXPECT_TRUE(filesIn(m_root / "tmp").empty());

    // Published elsewhere, the picture is copied as before.
    const ProgramRun elsewhere = run({"--publish", project().string(), "--to", (m_root / "site").string()});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
    EXPECT_EQ(readFile(m_root / "site" / "pic.gif"), "GIF89a");
}

TEST_F(DulcamonPublishSafety, aFullDisk_failsThePublishWithTheFilesNameAndTheSystemsReason)
{
    writeFile(project(), projectWithImages("big.jpg", ""));
    writeFile(m_root / "project" / "big.jpg", std::string(300 * 1024, 'j'));
    // Files may not grow past 100 KB (as on a full disk, the write fails
    // rather than ending the program): the picture cannot be written.
    const ProgramRun publish =
        run({"--publish", project().string(), "--to", (m_root / "site").string()}, "trap '' XFSZ && ulimit -f 200");
    EXPECT_EQ(publish.exitCode, 1);
    EXPECT_NE(publish.err.find("big.jpg"), std::string::npos) << publish.err;
    EXPECT_NE(publish.err.find("File too large"), std::string::npos) << publish.err;
    EXPECT_FALSE(fs::exists(m_root / "site" / "big.jpg"));
    // No temporary file is left behind.
    for (const std::string& name : filesIn(m_root / "site"))
        EXPECT_NE(name[0], '.') << name;
}

TEST_F(DulcamonPublishSafety, specialFilesAreRefusedAtOnce_withoutWaitingOnThem)
{
    const fs::path fifo = m_root / "project" / "pipe.dlcg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = m_root / "project" / "folder.dlcg";
    fs::create_directories(folder);
    const fs::path gmsFifo = m_root / "project" / "pipe.gms";
    ASSERT_EQ(::mkfifo(gmsFifo.c_str(), 0600), 0);

    for (const fs::path& path : {fifo, folder, fs::path("/dev/zero")}) {
        for (const char* option : {"--publish", "--build-html", "--report"}) {
            SCOPED_TRACE(std::string(option) + " " + path.string());
            const ProgramRun r = run({option, path.string()});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, "\"" + path.string() + "\" is not a regular file.\n");
        }
    }
    const ProgramRun import = run({"--import-gms", gmsFifo.string(), (m_root / "site" / "new.dlcg").string()});
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_EQ(import.err, "\"" + gmsFifo.string() + "\" is not a regular file.\n");
    EXPECT_FALSE(fs::exists(m_root / "site" / "new.dlcg"));
    // No run left a scratch folder behind.
    EXPECT_TRUE(filesIn(m_root / "tmp").empty());
}

TEST_F(DulcamonPublishSafety, picturesThatAreSymbolicLinks_areNeverFollowed)
{
    writeFile(m_root / "private.key", "-----BEGIN PRIVATE KEY-----");
    fs::create_symlink(m_root / "private.key", m_root / "project" / "logo.gif");
    fs::create_symlink("/dev/zero", m_root / "project" / "zero.gif");
    writeFile(project(), projectWithImages("logo.gif", "zero.gif"));

    const ProgramRun publish = run({"--publish", project().string(), "--to", (m_root / "site").string()});
    EXPECT_EQ(publish.exitCode, 0) << publish.err;
    EXPECT_FALSE(fs::exists(m_root / "site" / "logo.gif"));
    EXPECT_FALSE(fs::exists(m_root / "site" / "zero.gif"));
    EXPECT_NE(publish.err.find("\"logo.gif\" was not copied: it is not a regular file."), std::string::npos)
        << publish.err;
    EXPECT_NE(publish.err.find("\"zero.gif\" was not copied: it is not a regular file."), std::string::npos)
        << publish.err;
    // Nothing anywhere under the published folder or the scratch holds the key.
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "site"))
        EXPECT_EQ(readFile(entry.path()).find("PRIVATE KEY"), std::string::npos) << entry.path();

    // A link waiting in the publish folder under a picture's name is
    // replaced, never written through.
    writeFile(m_root / "project" / "real.gif", "GIF89a-real");
    writeFile(project(), projectWithImages("real.gif", ""));
    writeFile(m_root / "victim.txt", "precious");
    fs::create_symlink(m_root / "victim.txt", m_root / "site" / "real.gif");
    const ProgramRun again = run({"--publish", project().string(), "--to", (m_root / "site").string()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(readFile(m_root / "victim.txt"), "precious");
    EXPECT_FALSE(fs::is_symlink(m_root / "site" / "real.gif"));
    EXPECT_EQ(readFile(m_root / "site" / "real.gif"), "GIF89a-real");
}

TEST_F(DulcamonPublishSafety, leftoversOfKilledRuns_areClearedByTheNextRun_andNothingElse)
{
    writeFile(project(), projectWithImages("pic.gif", ""));
    writeFile(m_root / "project" / "pic.gif", "GIF89a");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // Temporary files a killed save left next to the files it was writing.
    const std::vector<std::string> stale = {".menu.html.a1B2c3", ".menu.dlcg.Zz9Yy8", ".dulcamon10.js.q0Q0q0",
                                            ".menu_PublishReport.txt.AbCdEf", ".pic.gif.123456"};
    for (const std::string& name : stale) {
        writeFile(m_root / "project" / name, "half written");
        fs::last_write_time(m_root / "project" / name, old);
    }
    // Files of the author that only look alike, and a temporary file a save
    // running right now may still be writing.
    const std::vector<std::string> kept = {".notes.backup", ".menu.html.tooLong1", ".other.txt.a1B2c3",
                                           ".menu.html.Fresh1"};
    for (const std::string& name : kept)
        writeFile(m_root / "project" / name, "keep me");
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        fs::last_write_time(m_root / "project" / kept[i], old);

    // Scratch folders: one of a killed run (its lock is free), one of a
    // running program (its lock is held), one that is not ours by name.
    for (const char* name : {"kzt-Dead01", "kzt-Live01", "kzt-test-other"})
        fs::create_directories(m_root / "tmp" / name);
    writeFile(m_root / "tmp" / "kzt-Dead01" / ".lock", "");
    writeFile(m_root / "tmp" / "kzt-Dead01" / "preview", "staged");
    writeFile(m_root / "tmp" / "kzt-Live01" / ".lock", "");
    const int held = ::open((m_root / "tmp" / "kzt-Live01" / ".lock").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const ProgramRun publish = run({"--publish", project().string()});
    ::close(held);
    ASSERT_EQ(publish.exitCode, 0) << publish.err;
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(m_root / "project" / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(readFile(m_root / "project" / name), "keep me") << name;
    EXPECT_FALSE(fs::exists(m_root / "tmp" / "kzt-Dead01"));
    EXPECT_TRUE(fs::exists(m_root / "tmp" / "kzt-Live01" / ".lock"));
    EXPECT_TRUE(fs::exists(m_root / "tmp" / "kzt-test-other"));
    EXPECT_EQ(readFile(m_root / "project" / "pic.gif"), "GIF89a");

    // A killed export of the menu structure, too.
    fs::create_directories(m_root / "exports");
    writeFile(m_root / "exports" / ".menu.gms.k1L2m3", "half written");
    fs::last_write_time(m_root / "exports" / ".menu.gms.k1L2m3", old);
    const ProgramRun exported = run({"--export-gms", project().string(), (m_root / "exports" / "menu").string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(filesIn(m_root / "exports"), std::vector<std::string>{"menu.gms"});
}
