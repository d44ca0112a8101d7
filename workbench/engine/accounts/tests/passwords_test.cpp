/*
 * Tests the password routines from the single functions up to a login check that rewrites the
 * password table on disk. The fixture opens a database for the session, collects messages in a
 * list instead of showing boxes, and sets the cipher key anew for each test. Rows are added
 * through two small helpers, and the lookups and checks then run on those tables.
 */
#include <QLineEdit>

#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv;
using namespace qv::wb;
using namespace qv::wb::UUtils;

namespace {
constexpr int kTestCost = 4;  // a low cost keeps the tests fast; the stored value carries it
}

class Passwords : public qv::wb::test::FoundationTest {
 protected:
  // The message function and the cipher key are globals that outlive a test. The function captures
  // this fixture object, and one test changes the key, so both are set again here. The helpers use
  // session.DMTAP without a check, so the database has to be set up before them.
  void SetUp() override {
    FoundationTest::SetUp();
    shown.clear();
    ShowMessage = [this](const std::string& m) { shown.push_back(m); };
    PasswordCipherKey() = "QWENPRUB";
    bool fresh = true;
    std::string message;
    ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message));
  }
  void addUser(int userId, const std::string& login) {
    ClientDataSet& users = session.DMTAP->Users;
    users.append();
    users.fieldByName("USERID").setAsInteger(userId);
    users.fieldByName("LOGIN").setAsString(login);
    users.post();
  }
  // Stores the value exactly as given, which lets a test add plain, hashed or blank-padded forms.
  // The fixed stamp has a time part, so the cut to ten characters can be seen.
  void addPassword(int pwdId, int userId, const std::string& stored, const std::string& active) {
    ClientDataSet& pwd = session.DMTAP->PWD_LIST;
    pwd.append();
    pwd.fieldByName("PWDID").setAsInteger(pwdId);
    pwd.fieldByName("USERID").setAsInteger(userId);
    pwd.fieldByName("PASSWORD").setAsString(stored);
    pwd.fieldByName("CREATEDATE").setAsString("2026/01/02 10:11:12");
    pwd.fieldByName("PWD_ACTIVE").setAsString(active);
    pwd.post();
  }
  std::vector<std::string> shown;
};

TEST_F(Passwords, LengthRule) {
  std::string message;
  // Nine characters are one short of the limit and ten just reach it.
  EXPECT_FALSE(IsPasswordLongEnough("123456789", message));
  EXPECT_EQ(message, "The password length is at least 10 characters");
  message.clear();
  EXPECT_TRUE(IsPasswordLongEnough("1234567890", message));
  EXPECT_TRUE(message.empty());
  EXPECT_TRUE(IsPasswordLongEnough("ééééééééééé", message));  // characters, not bytes
}

TEST_F(Passwords, HashFormFitsTheColumnAndVerifies) {
  std::string a = HashPassword("correct horse", kTestCost);
  std::string b = HashPassword("correct horse", kTestCost);
  EXPECT_EQ(a.size(), 50u);
  EXPECT_EQ(a.substr(0, 5), "$P04$");
  EXPECT_NE(a, b);  // a fresh salt each time
  EXPECT_TRUE(IsHashedPassword(a));
  EXPECT_TRUE(VerifyPassword("correct horse", a));
  EXPECT_TRUE(VerifyPassword("correct horse", b));
  EXPECT_FALSE(VerifyPassword("correct horsE", a));
  EXPECT_FALSE(VerifyPassword("", a));
  // Runs at the default cost, so this single call does 1,048,576 rounds against 16 for the test
  // cost.
  EXPECT_EQ(HashPassword("x").substr(0, 5), "$P20$");
  std::string damaged = a;
  // Position 30 lies in the hash part, which starts at 22. The replacement is always a different
  // letter of the alphabet, so the value still splits correctly and the comparison itself has to
  // fail.
  damaged[30] = damaged[30] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(VerifyPassword("correct horse", damaged));
  EXPECT_FALSE(VerifyPassword("", ""));  // an empty stored value admits no one
}

TEST_F(Passwords, OlderFormIsReadWithTheKeySetting) {
  std::string stored = EncodePassword("Summer2026!x", "QWENPRUB");  // 12 characters
  ASSERT_EQ(QString::fromStdString(stored).size(), 12);
  // key characters 1..8, then 1..4 again
  const std::string key = "QWENPRUBQWEN", plain = "Summer2026!x";
  QString q = QString::fromStdString(stored);
  for (int i = 0; i < 12; ++i) {
    // Sums below 0x80 stand for themselves as characters: at position 10, 33 + 69 = 102 is
    // compared. At position 6, 50 + 85 = 135 falls in the range that the character table maps
    // elsewhere, so it is left to the round trip below.
    if (((unsigned char)plain[i] + (unsigned char)key[i]) % 256 < 0x80) {
      EXPECT_EQ(q[i].unicode(), ((unsigned char)plain[i] + (unsigned char)key[i]) % 256) << i;
    }
  }
  EXPECT_EQ(DecodePassword(stored, "QWENPRUB"), "Summer2026!x");
  EXPECT_EQ(DecodePassword(" " + stored + " ", "QWENPRUB"), "Summer2026!x");
  EXPECT_TRUE(VerifyPassword("Summer2026!x", stored));
  EXPECT_FALSE(IsHashedPassword(stored));
  // The stored text stays the same; with another key it decodes to something else and the check
  // fails.
  PasswordCipherKey() = "OTHERKEY";
  EXPECT_FALSE(VerifyPassword("Summer2026!x", stored));
  EXPECT_EQ(EncodePassword("abc", ""), "");
}

TEST_F(Passwords, TriesGiveTheCallersMessageThenLastTryThenNothing) {
  std::string stored = HashPassword("the right one", kTestCost);
  QLineEdit edit;
  int tries = 0;
  std::string message;
  // Nine attempts cover the three ranges of FailedTryMessage(): 1 to 6, 7, and beyond.
  for (int attempt = 1; attempt <= 9; ++attempt) {
    edit.setText("a wrong password");
    EXPECT_FALSE(ControlePWD(session, &edit, stored, tries, message, "wrong!"));
    EXPECT_EQ(tries, attempt);
    if (attempt <= 6) EXPECT_EQ(message, "wrong!") << attempt;
    else if (attempt == 7) EXPECT_EQ(message, "The Password is not correct !\rLast try !");
    else EXPECT_EQ(message, "") << attempt;
  }
  EXPECT_TRUE(shown.empty());  // long enough: no length message
  edit.setText("the right one");
  // Accepted even after nine failures, since ControlePWD() counts the tries but does not lock
  // anyone out.
  EXPECT_TRUE(ControlePWD(session, &edit, stored, tries, message, "wrong!"));
  EXPECT_EQ(message, "");

  edit.setText("short");
  tries = 0;
  // Both reactions happen here: the try counts as failed, and the five characters also break the
  // length rule, so one message is collected and the field is emptied.
  EXPECT_FALSE(ControlePWD(session, &edit, stored, tries, message, "wrong!"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], UMessages::LoadResString(64271));
  EXPECT_TRUE(edit.text().isEmpty());
}

TEST_F(Passwords, ActivePasswordOfAUser) {
  // The quote in the login checks that filter values are quoted properly.
  addUser(1, "o'brien");
  addUser(2, "nobody");
  // User 1 has an inactive row ahead of the active one, so a lookup that ignored PWD_ACTIVE could
  // pick key 10 instead of 11. User 2 has just an inactive row and must be refused.
  addPassword(10, 1, "old", "N");
  addPassword(11, 1, HashPassword("0123456789", kTestCost), "Y");
  addPassword(12, 2, "x", "N");
  std::string userId, pwdId, stored, created, error;
  ASSERT_TRUE(GetUserPassword(session, "o'brien", userId, pwdId, stored, created, error));
  EXPECT_EQ(userId, "1");
  EXPECT_EQ(pwdId, "11");
  EXPECT_EQ(stored.size(), 50u);
  EXPECT_EQ(created, "2026/01/02");
  EXPECT_TRUE(VerifyPassword("0123456789", stored));

  EXPECT_FALSE(GetUserPassword(session, "nobody", userId, pwdId, stored, created, error));
  EXPECT_EQ(error, "Password Id undefined for User = nobody. Ref. UserId = 2");
  EXPECT_FALSE(GetUserPassword(session, "ghost", userId, pwdId, stored, created, error));

  addUser(3, "legacy");
  addPassword(13, 3, " " + EncodePassword("0123456789", PasswordCipherKey()) + "  ", "Y");
  ASSERT_TRUE(GetUserPassword(session, "legacy", userId, pwdId, stored, created, error));
  EXPECT_EQ(stored, EncodePassword("0123456789", PasswordCipherKey()));  // trimmed
}

TEST_F(Passwords, OlderFormIsReplacedByTheHashAfterAGoodCheck) {
  addUser(1, "ops");
  addPassword(5, 1, EncodePassword("legacy-pass-1", PasswordCipherKey()), "Y");
  std::string userId, pwdId, stored, created, error;
  ASSERT_TRUE(GetUserPassword(session, "ops", userId, pwdId, stored, created, error));
  ASSERT_FALSE(IsHashedPassword(stored));
  QLineEdit edit("legacy-pass-1");
  int tries = 0;
  std::string message;
  ASSERT_TRUE(ControlePWD(session, &edit, stored, tries, message, "wrong!"));
  // Looked up again, because `stored` still holds the value from before the check.
  ASSERT_TRUE(GetUserPassword(session, "ops", userId, pwdId, stored, created, error));
  EXPECT_TRUE(IsHashedPassword(stored));
  EXPECT_TRUE(VerifyPassword("legacy-pass-1", stored));
  // A second dataset read from the file shows that the new form was saved and not just changed in
  // memory. The table has a single row, so the first one is the right one.
  ClientDataSet saved("check");
  saved.loadFromFile(db + "/pwd_list.xml");
  saved.first();
  EXPECT_TRUE(IsHashedPassword(saved.fieldByName("PASSWORD").asString()));
}
