// User passwords: the length rule, the check of a typed password with its
// count of tries, the lookup of a user's active password, and the stored forms.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QLineEdit>
#include <QMessageBox>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UUtils {
namespace {

constexpr size_t kSaltBytes = 12;  // 16 characters
constexpr size_t kHashBytes = 21;  // 28 characters: "$P20$" + salt + "$" + hash = 50
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Byte counts that are multiples of three, so no padding is needed.
std::string toBase64(const std::vector<unsigned char>& bytes) {
  std::string out;
  // Three bytes become four characters of six bits each, highest bits first: 0x4D 0x61 0x6E gives
  // the indexes 19, 22, 5 and 46, written "TWFu". One or two bytes left over at the end would be
  // dropped, hence the lengths 12 and 21.
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64[(v >> shift) & 63];
  }
  return out;
}

bool fromBase64(const std::string& text, std::vector<unsigned char>& out) {
  if (text.size() % 4 != 0) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char* p = std::strchr(kBase64, text[i + k]);
      // strchr() also finds the terminating zero of the alphabet, so a zero character in the text
      // needs the second test. The padding sign "=" is not in the alphabet and is refused too.
      if (!p || !*p) return false;
      v = (v << 6) | static_cast<uint32_t>(p - kBase64);
    }
    out.push_back((v >> 16) & 0xFF);
    out.push_back((v >> 8) & 0xFF);
    out.push_back(v & 0xFF);
  }
  return true;
}

std::vector<unsigned char> pbkdf2(const std::string& password,
                                  const std::vector<unsigned char>& salt, int cost) {
  std::vector<unsigned char> out(kHashBytes);
  // The cost is an exponent: 4 means 16 rounds, 20 means 1,048,576, and one step more doubles the
  // time. The digest and the output length are not written into the stored form, so changing
  // either here would make existing hashes fail.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), 1 << cost, EVP_sha256(),
                        static_cast<int>(out.size()), out.data()) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return out;
}

struct HashParts {
  int cost = 0;
  std::vector<unsigned char> salt, hash;
};

bool splitHash(const std::string& stored, HashParts& parts) {
  // "$P" cost "$" salt "$" hash
  if (stored.size() != 50 || stored.compare(0, 2, "$P") != 0 || stored[4] != '$' ||
      stored[21] != '$')
    return false;
  if (!std::isdigit(static_cast<unsigned char>(stored[2])) ||
      !std::isdigit(static_cast<unsigned char>(stored[3])))
    return false;
  parts.cost = (stored[2] - '0') * 10 + (stored[3] - '0');
  // 30 is the largest exponent for which 1 << cost still fits a 32-bit int, so a stored value
  // cannot bring in a shift that overflows.
  if (parts.cost < 1 || parts.cost > 30) return false;
  return fromBase64(stored.substr(5, 16), parts.salt) &&
         fromBase64(stored.substr(22), parts.hash) && parts.salt.size() == kSaltBytes &&
         parts.hash.size() == kHashBytes;
}

// ---- the older form's 8-bit characters (Windows-1252) -----------------------

const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromCp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

// Reverses fromCp1252() for all 256 byte values, so shifted bytes survive being kept as text. A
// character without a place in the code page becomes "?" and cannot be recovered.
unsigned char toCp1252(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<unsigned char>(unit);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == unit) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::vector<unsigned char> textToAnsi(const std::string& utf8) {
  std::vector<unsigned char> out;
  for (QChar c : QString::fromStdString(utf8)) out.push_back(toCp1252(c.unicode()));
  return out;
}

std::string ansiToText(const std::vector<unsigned char>& bytes) {
  QString out;
  for (unsigned char b : bytes) out += QChar(fromCp1252(b));
  return out.toStdString();
}

std::string shifted(const std::string& text, const std::string& key, int direction) {
  std::vector<unsigned char> bytes = textToAnsi(text);
  std::vector<unsigned char> keyBytes = textToAnsi(key);
  // The key index is taken modulo the key length, which must not be zero. EncodePassword() and
  // DecodePassword() turn this exception into an empty result.
  if (keyBytes.empty()) throw std::runtime_error("Empty cipher key");
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<unsigned char>(bytes[i] + direction * keyBytes[i % keyBytes.size()]);
  return ansiToText(bytes);
}

// After a good check against the older form, every row holding that value
// gets the hash form, so reversible values do not stay in the table.
void replaceOlderForm(Session& session, const std::string& stored, const std::string& typed) {
  // `stored` has to arrive trimmed, since the rows are trimmed before they are compared with it. A
  // value that already has the hash form ends the work here.
  if (!session.DMTAP || !session.DMTAP->PWD_LIST.active() || IsHashedPassword(stored)) return;
  ClientDataSet& table = session.DMTAP->PWD_LIST;
  ClientDataSet cursor("PWD_LIST");
  cursor.cloneCursor(table);
  bool changed = false;
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    if (qv::trim(cursor.fieldByName("PASSWORD").asString()) != stored) continue;
    cursor.edit();
    // Hashing inside the loop gives each matching row a salt of its own, at the price of one full
    // key derivation per row.
    cursor.fieldByName("PASSWORD").setAsString(HashPassword(typed));
    cursor.post();
    changed = true;
  }
  // The rows were changed through the cloned cursor, yet the table is what gets saved: this relies
  // on both working on the same rows.
  if (changed) table.saveToFile(table.fileName());
}

}  // namespace

std::string& PasswordCipherKey() {
  // Returned by reference, so an assignment to the result replaces the key for later checks of the
  // older form. The static is set up at the first call, which also serves callers that run during
  // program start.
  static std::string key = "QWENPRUB";
  return key;
}

std::function<void(const std::string&)> ShowMessage = [](const std::string& text) {
  QMessageBox::warning(nullptr, QString(), QString::fromStdString(text));
};

bool IsPasswordLongEnough(const std::string& password, std::string& message) {
  // Counts UTF-16 units, not bytes: an "é" takes two bytes in UTF-8 but counts once. On success
  // `message` keeps whatever it held.
  if (QString::fromStdString(password).size() > 9) return true;
  message = UMessages::LoadResString(64271);
  return false;
}

void ValidatePassword(QLineEdit* edit) {
  guarded({.label = "Uutils.ValidatePassword", .log = LogFile::Utilities}, [&] {
    if (!edit) return;
    std::string message;
    if (!IsPasswordLongEnough(edit->text().toStdString(), message)) {
      ShowMessage(message);
      edit->clear();
      edit->setFocus();
    }
  });
}

std::string FailedTryMessage(int tries, const std::string& failureText) {
  // With the tries counted from 1, tries 1 to 6 give the caller's text, try 7 the last warning,
  // and 8 or more an empty text. ControlePWD() raises the count before it asks.
  if (tries >= 1 && tries <= 6) return failureText;
  if (tries == 7) return UMessages::LoadResString(64270);
  return {};
}

bool ControlePWD(Session& session, QLineEdit* edit, const std::string& storedPassword, int& tries,
                 std::string& message, const std::string& wrongPasswordMessage) {
  return guarded({.label = "UUtils.ControlePWD", .log = LogFile::Utilities}, false, [&]() -> bool {
    message.clear();
    // Read before anything else, because ValidatePassword() may clear the field further down.
    std::string typed = edit ? edit->text().toStdString() : std::string();
    if (VerifyPassword(typed, storedPassword)) {
      // Guarded separately, so that a failure while rewriting the rows does not turn a correct
      // password into a refused one. `tries` is left as it is; resetting it is up to the caller.
      guarded({.label = "UUtils.ControlePWD", .log = LogFile::Utilities},
              [&] { replaceOlderForm(session, qv::trim(storedPassword), typed); });
      return true;
    }
    ++tries;
    message = FailedTryMessage(tries, wrongPasswordMessage);
    // A wrong password that is also too short brings up the length message and empties the field;
    // a long enough one stays in it.
    ValidatePassword(edit);
    return false;
  });
}

bool GetUserPassword(Session& session, const std::string& login, std::string& userId,
                     std::string& passwordId, std::string& storedPassword, std::string& createDate,
                     std::string& errorMessage) {
  return guarded(
      {.label = "UUtils.GetUserPassword",
       .log = LogFile::Utilities,
       .message = [&](const std::string&) { return errorMessage; },
       .before = [&](const std::string& what) { errorMessage = what; }},
      false, [&]() -> bool {
        if (!session.DMTAP) throw std::runtime_error("The data module does not exist");
        userId = UDMTAP::GetTableFieldValue(session.DMTAP->Users, "USERID",
                                            "Login = " + quotedFilterValue(login));
        // The lookup below is skipped for an unknown login, and a key left over from an earlier
        // call would then pass for this user's.
        passwordId.clear();
        if (UShared::IsDefined(userId))
          passwordId = UDMTAP::GetTableFieldValue(
              session.DMTAP->PWD_LIST, "PWDID",
              "UserId = " + userId + " And PWD_ACTIVE = " + quotedFilterValue("Y"));
        if (UShared::IsDefined(passwordId)) {
          std::string filter = "PWDID = " + passwordId;
          storedPassword =
              qv::trim(UDMTAP::GetTableFieldValue(session.DMTAP->PWD_LIST, "PASSWORD", filter));
          // Keeps the date of a stamp: "2026/01/02 10:11:12" becomes "2026/01/02". A shorter or
          // empty value passes through unchanged.
          createDate = UDMTAP::GetTableFieldValue(session.DMTAP->PWD_LIST, "CREATEDATE", filter)
                           .substr(0, 10);
          return true;
        }
        errorMessage = "Password Id undefined for User = " + login + ". Ref. UserId = " + userId;
        WriteUtilsMsgLogLine("UUtils.GetUserPassword", errorMessage);
        return false;
      });
}

std::string EncodePassword(const std::string& password, const std::string& key) {
  try {
    return shifted(password, key, +1);
  } catch (...) {
    return {};
  }
}

std::string DecodePassword(const std::string& stored, const std::string& key) {
  try {
    // Trimming has to come before the shift: a leading blank would move each character to the next
    // key position and garble the whole text.
    return shifted(qv::trim(stored), key, -1);
  } catch (...) {
    return {};
  }
}

std::string HashPassword(const std::string& password, int cost) {
  // Same range as in splitHash(), so a value made here can be read back. Unlike EncodePassword(),
  // this method throws on failure, and callers must not store anything then.
  if (cost < 1 || cost > 30) throw std::invalid_argument("password cost out of range");
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw std::runtime_error("No random salt available");
  // Two digits even for a cost below 10, as in "$P04$", because splitHash() reads fixed positions.
  std::string costText = UShared::ZeroPadInt(cost, 2);
  return "$P" + costText + "$" + toBase64(salt) + "$" + toBase64(pbkdf2(password, salt, cost));
}

bool IsHashedPassword(const std::string& stored) {
  HashParts parts;
  return splitHash(qv::trim(stored), parts);
}

bool VerifyPassword(const std::string& typed, const std::string& stored) {
  HashParts parts;
  if (splitHash(qv::trim(stored), parts)) {
    // The cost comes from the stored value, so rows made with different costs can be checked side
    // by side.
    std::vector<unsigned char> hash = pbkdf2(typed, parts.salt, parts.cost);
    // Compares in a time that does not depend on where the bytes differ. Both sides have
    // kHashBytes bytes, which splitHash() has checked for the stored one.
    return CRYPTO_memcmp(hash.data(), parts.hash.data(), hash.size()) == 0;
  }
  std::string decoded = DecodePassword(stored, PasswordCipherKey());
  // An empty stored value decodes to an empty text, which would equal an empty typed password;
  // hence the first condition.
  return !qv::trim(stored).empty() && decoded == typed;
}

}  // namespace qv::wb::UUtils
