/*
 * Hashes and checks passwords with libsodium's Argon2id string format, wiping each password's
 * UTF-8 copy after use. It also holds a decoy hash of a random secret, made once per process on
 * first use or ahead of time on the thread pool. Checking a password against the decoy spends a
 * real verification's time without any account.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <QByteArray>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

#include "platform/CloudError.h"

namespace corvane::platform::local::accounts {

namespace {

// Wipes the UTF-8 copy of a password when it goes out of scope.
class SecretBytes {
 public:
  explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
  // The bytes are zeroed before the QByteArray releases its buffer.
  ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  const char* data() const { return bytes_.constData(); }
  unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

 private:
  QByteArray bytes_;
};

// Set only after the decoy exists, so prepareDecoy can skip starting a task.
std::atomic<bool> decoyReady{false};

const QString& decoyHash() {
  // A local static is built once even under concurrent first calls. If hashing throws, it is not
  // initialised and the next call tries again.
  static const QString decoy = [] {
    // Sixteen random bytes, hex-encoded, give a 32-character password that nobody knows.
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    QString made = PasswordHasher::hash(
        QString::fromLatin1(QByteArray(reinterpret_cast<char*>(random), sizeof random).toHex()));
    decoyReady = true;
    return made;
  }();
  return decoy;
}

}  // namespace

void PasswordHasher::initialise() {
  if (sodium_init() < 0) {
    throw CloudError(codes::kUnavailable,
                     QStringLiteral("Le module de chiffrement n'a pas pu démarrer."));
  }
}

QString PasswordHasher::hash(const QString& password) {
  const SecretBytes secret(password);
  char out[crypto_pwhash_STRBYTES];
  // Uses libsodium's interactive time and memory limits; any failure is reported as memory
  // exhaustion.
  if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw CloudError(codes::kResourceExhausted,
                     QStringLiteral("Mémoire insuffisante pour protéger le mot de passe."));
  }
  return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& password, const QString& storedHash) {
  const SecretBytes secret(password);
  const QByteArray hashText = storedHash.toLatin1();
  // Zero means a match. A stored text that is not a valid hash also gives false.
  return crypto_pwhash_str_verify(hashText.constData(), secret.data(), secret.size()) == 0;
}

void PasswordHasher::verifyAgainstNothing(const QString& password) {
  // The result is dropped: only the time spent matters.
  verify(password, decoyHash());
}

void PasswordHasher::prepareDecoy() {
  // Calls made before the decoy is ready may each start a task, but the static still builds the
  // hash only once.
  if (decoyReady) return;
  // A failure here (no memory for the hash) is met again, and reported, at the first use.
  QtConcurrent::run([] {
    try {
      decoyHash();
    } catch (const CloudError&) {
    }
  });
}

bool PasswordHasher::isDecoyReady() { return decoyReady; }

}  // namespace corvane::platform::local::accounts
