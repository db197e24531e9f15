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

// Standard output on the file name for the length of one call, then back.
template <class F>
bool withStdoutOn(const char* name, int flags, F call) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(name, flags, 0666);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    const bool result = call();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return result;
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

}  // namespace
