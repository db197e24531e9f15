// The guard that keeps a run from writing over its inputs: which names are
// inputs, standard output as a file, and opening names the run made up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/file_guard.h"
#include "framework/globals.h"
#include "tests/unit/test_argv.h"

namespace fs = std::filesystem;

namespace {

class FileGuard : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
        char tmpl[] = "/tmp/ptk-guard-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_cwd_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
        ptk::resetFramework();
    }
    static void touch(const char* name) { std::fclose(std::fopen(name, "w")); }

    fs::path dir_, old_cwd_;
};

// A standard descriptor on the file name for the length of one call, then back.
template <class F>
bool withDescriptorOn(int target, const char* name, int flags, F call) {
    std::fflush(target == STDOUT_FILENO ? stdout : stderr);
    const int saved = ::dup(target);
    const int fd = ::open(name, flags, 0666);
    ::dup2(fd, target);
    ::close(fd);
    const bool result = call();
    ::dup2(saved, target);
    ::close(saved);
    return result;
}

template <class F>
bool withStdoutOn(const char* name, int flags, F call) {
    return withDescriptorOn(STDOUT_FILENO, name, flags, call);
}

TEST_F(FileGuard, EveryNameGivenAsAnInputCountsAndNoWordIsMarked) {
    touch("a");
    touch("hidden");
    touch("gap");
    touch("other");
    // -f hides the numbered inputs: the reader opens only a, but every name
    // given is an input.
    Argv args{"tool", "-f", "a", "-f0", "hidden", "-f2", "gap", "-f1", "later", "-x", "other"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    EXPECT_TRUE(ptk::isRunInput(std::string("a")));
    EXPECT_TRUE(ptk::isRunInput(std::string("./hidden")));
    EXPECT_TRUE(ptk::isRunInput(std::string("gap")));
    EXPECT_TRUE(ptk::isRunInput(std::string("later"))) << "a name that is no file yet counts by its text";
    EXPECT_FALSE(ptk::isRunInput(std::string("./later")));
    EXPECT_FALSE(ptk::isRunInput(std::string("other")));
    EXPECT_FALSE(ptk::isRunInput(std::string("-f0"))) << "an option word is no name";
    for (int i = 1; i < args.argc(); ++i) EXPECT_FALSE(ptk::isArgUsed(i)) << "word " << i;
}

TEST_F(FileGuard, StandardOutputIsAnInputOnlyAsARegularFile) {
    touch("in");
    touch("out");
    Argv args{"tool", "-f", "in", "-f3", "/dev/null"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    EXPECT_TRUE(withStdoutOn("in", O_WRONLY | O_APPEND, ptk::standardOutputIsRunInput)) << ">> in";
    EXPECT_TRUE(withStdoutOn("in", O_RDWR, ptk::standardOutputIsRunInput)) << "1<> in";
    EXPECT_FALSE(withStdoutOn("out", O_WRONLY | O_APPEND, ptk::standardOutputIsRunInput));
    // A device named as an input is no file that writing could destroy.
    EXPECT_FALSE(withStdoutOn("/dev/null", O_WRONLY, ptk::standardOutputIsRunInput));
}

TEST_F(FileGuard, NotedFilesAreInputs) {
    touch("knots");
    Argv args{"tool"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    EXPECT_FALSE(ptk::isRunInput(std::string("knots")));
    ptk::noteInputFile("knots");
    EXPECT_TRUE(ptk::isRunInput(std::string("knots")));
    EXPECT_TRUE(withStdoutOn("knots", O_WRONLY | O_APPEND, ptk::standardOutputIsRunInput));
}

TEST_F(FileGuard, MadeUpNamesAreNotFollowedAndDoNotWait) {
    ASSERT_EQ(::mkfifo("pipe", 0666), 0);
    errno = 0;
    ::alarm(10);  // an open that waits for a reader ends the test instead of hanging it
    EXPECT_EQ(ptk::openUntruncated("pipe", false), -1) << "a named pipe without a reader must not block the open";
    ::alarm(0);
    EXPECT_EQ(errno, ENXIO);

    touch("target");
    fs::create_symlink("target", "link");
    errno = 0;
    EXPECT_EQ(ptk::openUntruncated("link", false), -1);
    EXPECT_EQ(errno, ELOOP);

    // A named pipe that has a reader opens, and is then no regular file.
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = ptk::openUntruncated("pipe", false);
    ASSERT_GE(writer, 0);
    EXPECT_FALSE(ptk::isRegularFile(writer));
    ::close(writer);
    ::close(reader);

    const int fd = ptk::openUntruncated("fresh", false);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(ptk::isRegularFile(fd));
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "the file is written in blocking mode";
    ::close(fd);
}

TEST_F(FileGuard, StandardErrorIsAnInputOnlyAsARegularFile) {
    touch("in");
    touch("other");
    Argv args{"tool", "-f", "in"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    EXPECT_TRUE(withDescriptorOn(STDERR_FILENO, "in", O_WRONLY | O_APPEND, ptk::standardErrorIsRunInput));
    EXPECT_FALSE(withDescriptorOn(STDERR_FILENO, "other", O_WRONLY | O_APPEND, ptk::standardErrorIsRunInput));
    EXPECT_FALSE(withDescriptorOn(STDERR_FILENO, "/dev/null", O_WRONLY, ptk::standardErrorIsRunInput));
    ptk::noteInputFile("other");
    EXPECT_TRUE(withDescriptorOn(STDERR_FILENO, "other", O_WRONLY | O_APPEND, ptk::standardErrorIsRunInput));
}

// A tool that reads no input has no input files: its -f is a number of its own.
TEST_F(FileGuard, ToolsWithoutInputHaveNoNamedInputs) {
    touch("2");
    Argv args{"tool", "-f", "2", "-f0", "2"};
    ptk::setGuardedCommandLine(args.argc(), args.argv(), false);
    EXPECT_FALSE(ptk::isRunInput(std::string("2")));
    EXPECT_FALSE(withStdoutOn("2", O_WRONLY | O_APPEND, ptk::standardOutputIsRunInput));
    ptk::setGuardedCommandLine(args.argc(), args.argv(), true);
    EXPECT_TRUE(ptk::isRunInput(std::string("2")));
}

// A device is no input, whatever names it is given by.
TEST_F(FileGuard, DevicesAreNeverInputs) {
    Argv args{"tool", "-f", "/dev/null", "-f0", "/dev/stdin"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    EXPECT_FALSE(ptk::isRunInput(std::string("/dev/null")));
    const int fd = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(ptk::isRunInput(fd));
    ::close(fd);
}

TEST_F(FileGuard, OpeningTellsWhetherItCreatedTheFile) {
    bool created = true;
    touch("old");
    int fd = ptk::openUntruncated("old", false, &created);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(created);
    ::close(fd);

    fd = ptk::openUntruncated("new", false, &created);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(created);
    ptk::removeCreated(fd, "new");
    EXPECT_FALSE(fs::exists("new"));

    // A user's name that is a link to no file yet: the open follows it and
    // makes the file, which is removed under its own name; the link stays.
    fs::create_symlink("target", "link");
    fd = ptk::openUntruncated("link", true, &created);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(created);
    EXPECT_TRUE(fs::exists("target"));
    ptk::removeCreated(fd, "link");
    EXPECT_FALSE(fs::exists("target"));
    EXPECT_TRUE(fs::is_symlink("link"));

    // A name that meanwhile denotes another file is left alone.
    fd = ptk::openUntruncated("moved", false, &created);
    ASSERT_GE(fd, 0);
    fs::rename("moved", "elsewhere");
    touch("moved");
    ptk::removeCreated(fd, "moved");
    EXPECT_TRUE(fs::exists("moved"));
    EXPECT_TRUE(fs::exists("elsewhere"));
}

TEST_F(FileGuard, WhetherAnOutputCanBeWrittenIsKnownBeforeItIsMade) {
    touch("there");
    fs::create_directory("folder");
    EXPECT_TRUE(ptk::canBeWritten("there"));
    EXPECT_TRUE(ptk::canBeWritten("new"));
    EXPECT_TRUE(ptk::canBeWritten("folder/new"));
    EXPECT_TRUE(ptk::canBeWritten(fs::absolute("new").string()));
    EXPECT_FALSE(ptk::canBeWritten("no-folder/new"));
    EXPECT_FALSE(ptk::canBeWritten("there/new")) << "a file is no folder";
    EXPECT_FALSE(ptk::canBeWritten("folder")) << "a folder is not written";
    fs::create_symlink("made", "link");
    EXPECT_TRUE(ptk::canBeWritten("link")) << "a link to a file not there yet: the open makes the file";
    EXPECT_FALSE(fs::exists("new")) << "nothing is created";
    EXPECT_FALSE(fs::exists("made"));
}

// -o and -vchannel are known by the files their names denote, the standard
// streams by their descriptors; only regular files are compared.
TEST_F(FileGuard, OutputsAreKnownByTheirFiles) {
    touch("out");
    touch("log");
    touch("other");
    Argv args{"tool", "-o", "out", "-vchannel", "verbose"};
    ptk::setGuardedCommandLine(args.argc(), args.argv());
    auto role = [](const char* found) { return std::string(found ? found : "none"); };
    EXPECT_EQ(role(ptk::runOutputOf(std::string("./out"))), "output file");
    EXPECT_EQ(role(ptk::runOutputOf(std::string("verbose"))), "none") << "a name with no file is no file of the run yet";
    touch("verbose");
    EXPECT_EQ(role(ptk::runOutputOf(std::string("verbose"))), "verbose file");
    EXPECT_EQ(role(ptk::runOutputOf(std::string("other"))), "none");
    EXPECT_TRUE(withStdoutOn("log", O_WRONLY | O_APPEND, [&] {
        const int fd = ::open("log", O_RDONLY);
        const bool found = role(ptk::runOutputOf(std::string("log"))) == "standard output" &&
                           role(ptk::runOutputOf(fd)) == "standard output" &&
                           role(ptk::standardStreamOf(fd)) == "standard output";
        ::close(fd);
        return found;
    }));
    EXPECT_TRUE(withDescriptorOn(STDERR_FILENO, "log", O_WRONLY | O_APPEND, [&] {
        return role(ptk::runOutputOf(std::string("log"))) == "standard error";
    }));
    // -o named as standard output's file is the output file to runOutputOf,
    // and standard output to standardStreamOf.
    EXPECT_TRUE(withStdoutOn("out", O_WRONLY | O_APPEND, [&] {
        const int fd = ::open("out", O_RDONLY);
        const bool found = role(ptk::runOutputOf(fd)) == "output file" &&
                           role(ptk::standardStreamOf(fd)) == "standard output";
        ::close(fd);
        return found;
    }));
    EXPECT_TRUE(withStdoutOn("/dev/null", O_WRONLY, [&] {
        const int fd = ::open("/dev/null", O_WRONLY);
        const bool none = !ptk::standardStreamOf(fd) && !ptk::runOutputOf(fd);
        ::close(fd);
        return none;
    })) << "a device is never one of the outputs' files";
}

TEST_F(FileGuard, HardLinksAreOtherNames) {
    touch("one");
    int fd = ::open("one", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(ptk::hasOtherNames(fd));
    fs::create_hard_link("one", "two");
    EXPECT_TRUE(ptk::hasOtherNames(fd));
    ::close(fd);
}

TEST_F(FileGuard, InputsThatCannotBeOpenedAreToldWithoutAMessage) {
    touch("in");
    fs::create_directory("folder");
    Argv good{"tool", "-f", "in", "-f0", "missing"};  // -f hides -f0: missing is not opened
    EXPECT_TRUE(ptk::inputsCanBeOpened(good.argc(), good.argv()));
    Argv missing{"tool", "-f0", "in", "-f1", "missing"};
    EXPECT_FALSE(ptk::inputsCanBeOpened(missing.argc(), missing.argv()));
    Argv folder{"tool", "-f", "folder"};
    EXPECT_FALSE(ptk::inputsCanBeOpened(folder.argc(), folder.argv()));
    Argv no_value{"tool", "-f"};
    EXPECT_FALSE(ptk::inputsCanBeOpened(no_value.argc(), no_value.argv()));
    for (int i = 1; i < missing.argc(); ++i) EXPECT_FALSE(ptk::isArgUsed(i));
}

}  // namespace
