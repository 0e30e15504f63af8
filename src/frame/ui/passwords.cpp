/*
 * Hashes and checks passwords through libsodium, starting the library once before its first use.
 */
#include "frame/ui/passwords.h"

#include "calendar/error.h"

#include <sodium.h>

namespace hv {

namespace {

void requireSodium()
{
    // sodium_init() gives 1 when already started and -1 on failure. The static keeps the first
    // result, so after a failure each call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(ErrInvalidArgument, QStringLiteral("The password library cannot start."));
}

} // namespace

QString hashPassword(const QString &password)
{
    requireSodium();
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("Not enough memory to protect the password."));
    // The result carries its own salt and cost settings, so hashing one password twice gives
    // different strings; compare through verifyPassword(). It is ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    requireSodium();
    const QByteArray stored = hash.toLatin1();
    // crypto_pwhash_str_verify wants a terminated string that fits its buffer.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES || hash != QString::fromLatin1(stored))
        return false;
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), text.constData(),
                                    static_cast<unsigned long long>(text.size()))
           == 0;
}

} // namespace hv
