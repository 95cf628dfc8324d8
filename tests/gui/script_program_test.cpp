// zormia-script as a program the package installs: what it links and what it
// leaves in folders that other users share.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <string>

namespace zormia {
namespace {

std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe)) text += chunk.data();
    ::pclose(pipe);
    return text;
}

TEST(ScriptProgram, LinksNoTestLibrary) {
    const std::string libraries = output("ldd " ZORMIA_SCRIPT_BINARY);
    ASSERT_NE(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt6Test"), std::string::npos) << libraries;
}

// Before, the screen's description went to /tmp/zormia-screen-<pid>.json through
// a plain open: a link planted there by another user had the file it points at
// overwritten. A link at that name now stays as it is, and so does its target.
TEST(ScriptProgram, LeavesALinkPlantedInTheSharedFolderAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("victim"));
    const QString script = dir.filePath(QStringLiteral("shot.zs"));
    const QString shot = dir.filePath(QStringLiteral("desk.png"));
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("precious\n");
        QFile text(script);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(("click START.st\nshot PUL " + shot.toStdString() + "\n").c_str());
    }
    const std::string configHome = dir.filePath(QStringLiteral("config")).toStdString();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The link goes where the old program wrote, with this process's number,
        // which zormia-script keeps when it replaces the child.
        const std::string planted = "/tmp/zormia-screen-" + std::to_string(::getpid()) + ".json";
        ::unlink(planted.c_str());
        if (::symlink(QFile::encodeName(target).constData(), planted.c_str()) != 0) ::_exit(90);
        ::close(ready[0]);
        ::write(ready[1], "x", 1);
        ::close(ready[1]);
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::unsetenv("QT_QPA_PLATFORM");
        ::execl(ZORMIA_SCRIPT_BINARY, "zormia-script", QFile::encodeName(script).constData(),
                static_cast<char*>(nullptr));
        ::_exit(91);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the link could not be planted";
    ::close(ready[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string planted = "/tmp/zormia-screen-" + std::to_string(child) + ".json";
    struct stat link {};
    const bool linkStays = ::lstat(planted.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    ::unlink(planted.c_str());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(linkStays);
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("precious\n"));
    // The screen still has its description: the maximised desk fills 1280 x 1024.
    const QImage desk(shot);
    EXPECT_EQ(desk.size(), QSize(1276, 1020));
}

}  // namespace
}  // namespace zormia
