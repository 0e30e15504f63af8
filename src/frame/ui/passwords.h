#pragma once
// Passwords of user accounts are kept only as salted hashes (Argon2id through
// libsodium's crypto_pwhash_str); the text typed is never stored.
#include <QString>

namespace hv {

// A new salted hash of the password, as stored in UserProfile.Pwd.
QString hashPassword(const QString &password);

// True when the password matches a hash made by hashPassword; false for an
// empty, damaged or plain-text stored value.
bool verifyPassword(const QString &hash, const QString &password);

} // namespace hv
