/*
 * Checks RegistryKey, which keeps registry-style keys as text files of name=value lines under a
 * settings root. Each test points the root at a fresh temporary folder and clears it afterwards.
 * Values are staged with SetValue and DeleteValue and written by Commit. A damaged file reads as
 * an empty key and is reported once however often it is opened, and a later Commit replaces it.
 */
#include "RegistryKey.h"
#include "ScopedScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;

namespace {

class RegistryKeyTest : public ::testing::Test {
protected:
    RegistryKeyTest() { RegistryKey::SetRoot(root.path()); }
    ~RegistryKeyTest() override { RegistryKey::SetRoot({}); }

    QByteArray FileBytes(const QString& path) const
    {
        QFile file(RegistryKey::FileOf(path));
        // A missing file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFile(const QString& path, const QByteArray& bytes) const
    {
        QFile file(RegistryKey::FileOf(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir root;
    ScopedScriptedUi ui;
};

TEST_F(RegistryKeyTest, ValuesComeBackAsWrittenInAFileAPersonCanRead)
{
    const QString path = "Software\\Courses\\Курс 1";
    {
        RegistryKey key(path);
        // A key with no file does not exist until it is committed.
        EXPECT_FALSE(key.Exists());
        key.SetValue("favorite_0", QString::fromUtf8("Глава 1=html_load*page*c:\\k\\100%.htm"));
        key.SetValue("pos_frmMain", "120;40;800;600;1");
        key.SetValue("odd=name", "line\nbreak");
        key.Commit();
    }
    // Backslashes in the key path become folders under course-player, and the last part gets a
    // .reg extension.
    EXPECT_EQ(RegistryKey::FileOf(path), root.path() + QString::fromUtf8("/course-player/Software/Courses/Курс 1.reg"));
    const QString text = QString::fromUtf8(FileBytes(path));
    // The percent sign in a value is written as %25, while the backslashes and the later equals
    // sign stay as they are.
    EXPECT_TRUE(text.contains(QString::fromUtf8("favorite_0=Глава 1=html_load*page*c:\\k\\100%25.htm\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("pos_frmMain=120;40;800;600;1\n"));

    RegistryKey key(path);
    EXPECT_TRUE(key.Exists());
    EXPECT_EQ(key.Value("FAVORITE_0"), QString::fromUtf8("Глава 1=html_load*page*c:\\k\\100%.htm")) << "names ignore case";
    // A name holding = and a value holding a newline must survive the file format unchanged.
    EXPECT_EQ(key.Value("odd=name"), "line\nbreak");
    key.DeleteValue("Pos_FrmMain");
    key.Commit();
    // Deleting ignores case too, and each new RegistryKey reads the file again.
    EXPECT_FALSE(RegistryKey(path).HasValue("pos_frmMain"));
    EXPECT_EQ(RegistryKey(path).Value("missing"), "");
    // Nothing was shown through the whole round trip.
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(RegistryKeyTest, PathsStayInsideTheSettingsFolder)
{
    // Each .. becomes __ and a / inside a part becomes _, so no path climbs out of or branches
    // under the settings folder. An empty path maps to _.reg.
    EXPECT_EQ(RegistryKey::FileOf("..\\..\\etc\\a/b"), root.path() + "/course-player/__/__/etc/a_b.reg");
    EXPECT_EQ(RegistryKey::FileOf(""), root.path() + "/course-player/_.reg");
}

TEST_F(RegistryKeyTest, ADamagedFileIsReportedOnceAndReadsAsEmptyUntilRewritten)
{
    const QString path = "Software\\Damaged";
    {
        RegistryKey key(path);
        for (int i = 0; i < 10; ++i)
            key.SetValue(QStringLiteral("favorite_%1").arg(i), QStringLiteral("Entry %1=page%1.htm").arg(i));
        key.Commit();
    }
    const QByteArray whole = FileBytes(path);
    // Keeping the first half of the bytes cuts the file in the middle of its lines.
    WriteFile(path, whole.left(whole.size() / 2));

    EXPECT_FALSE(RegistryKey(path).HasValue("favorite_0"));
    EXPECT_FALSE(RegistryKey(path).HasValue("favorite_1"));
    ASSERT_EQ(ui->Texts(ScriptedUi::Kind::Message).size(), 1) << "one message, however often the key is opened";
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::Message)[0].contains(QString::fromUtf8("повреждён")));

    RegistryKey key(path);
    key.SetValue("favorite_0", "New=new.htm");
    key.Commit();
    EXPECT_EQ(RegistryKey(path).Value("favorite_0"), "New=new.htm");
    // The rewrite starts from the empty reading of the damaged file, so values from before the
    // damage are gone.
    EXPECT_FALSE(RegistryKey(path).HasValue("favorite_5"));

    WriteFile(path, "favorite_0=%zz\n; end\n");  // a bad escape
    EXPECT_FALSE(RegistryKey(path).HasValue("favorite_0"));
}

}  // namespace
