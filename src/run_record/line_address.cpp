#include "line_address.h"

#include "record_captions.h"
#include "record_limits.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <libpq-fe.h>
#include <memory>

namespace {

const QString hidden = QStringLiteral("***");

using Options = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

Options parsed(const QString& uri, QString* parseError) {
    char* message = nullptr;
    Options options(PQconninfoParse(uri.toUtf8().constData(), &message), &PQconninfoFree);
    if (parseError)
        *parseError = QString::fromUtf8(message).trimmed();
    PQfreemem(message);
    return options;
}

QString decoded(const QString& text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// libpq knows "password" and "sslpassword"; a key spelt in any case or percent-encoded that
// names one is treated as one, also where libpq refuses it.
bool isSecretKey(const QString& key) {
    return decoded(key).toLower().contains(QLatin1String("password"));
}

// libpq's own quoting for a value in a conninfo string.
QString quoted(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString unquoted(const QString& value) {
    static const QRegularExpression escaped(QStringLiteral(R"(\\(.))"));
    return value.mid(1, value.size() - 2).replace(escaped, QStringLiteral("\\1"));
}

struct Span {
    qsizetype from;
    qsizetype to;
};

// "scheme://user:password@host": up to the last '@', so that a password holding '@', '/'
// or '?' is hidden whole.
void addUserPassword(const QString& address, QList<Span>& spans) {
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const qsizetype colon = scheme < 0 ? -1 : address.indexOf(QLatin1Char(':'), scheme + 3);
    if (colon >= 0 && colon + 1 < at)
        spans.append({colon + 1, at});
}

// A URI's value ends at the next '&'; a keyword form's at white space or its closing quote.
qsizetype valueEnd(const QString& address, qsizetype from, bool uri) {
    if (!uri && from < address.size() && address.at(from) == QLatin1Char('\'')) {
        for (qsizetype i = from + 1; i < address.size(); ++i) {
            if (address.at(i) == QLatin1Char('\\'))
                ++i;
            else if (address.at(i) == QLatin1Char('\''))
                return i + 1;
        }
        return address.size();
    }
    qsizetype end = from;
    while (end < address.size() &&
           !(uri ? address.at(end) == QLatin1Char('&') : address.at(end).isSpace()))
        ++end;
    return end;
}

void addSecretValues(const QString& address, QList<Span>& spans) {
    static const QRegularExpression key(QStringLiteral(R"((?:^|[\s?&/])([^\s=?&/]+)\s*=\s*)"));
    const bool uri = address.contains(QLatin1String("://"));
    for (auto matches = key.globalMatch(address); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype end = valueEnd(address, match.capturedEnd(), uri);
        if (isSecretKey(match.captured(1)) && end > match.capturedEnd())
            spans.append({match.capturedEnd(), end});
    }
}

// Sorted and merged, so that they can be replaced from the end.
QList<Span> secretSpans(const QString& address) {
    QList<Span> spans;
    addUserPassword(address, spans);
    addSecretValues(address, spans);
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.from < b.from; });
    QList<Span> merged;
    for (const Span& span : spans) {
        if (!merged.isEmpty() && span.from <= merged.last().to)
            merged.last().to = std::max(merged.last().to, span.to);
        else
            merged.append(span);
    }
    return merged;
}

// Every form a secret of the address may take in a text: as written, decoded, unquoted, as
// libpq read it, and percent-encoded. Longest first, so that no part of one is left over.
QStringList secretsOf(const QString& address, const QList<Span>& spans) {
    QStringList secrets;
    for (const Span& span : spans) {
        const QString raw = address.mid(span.from, span.to - span.from);
        secrets << raw << decoded(raw);
        if (raw.size() > 1 && raw.startsWith(QLatin1Char('\'')) && raw.endsWith(QLatin1Char('\'')))
            secrets << unquoted(raw);
    }
    if (const Options options = parsed(address, nullptr))
        for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
            if (option->val && isSecretKey(QString::fromUtf8(option->keyword)))
                secrets << QString::fromUtf8(option->val);
    for (const QString& secret : QStringList(secrets))
        secrets << QString::fromLatin1(QUrl::toPercentEncoding(secret));
    secrets.removeAll(QString());
    secrets.removeDuplicates();
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return secrets;
}

QString scrubbed(QString text, const QStringList& secrets) {
    for (const QString& secret : secrets)
        text.replace(secret, hidden);
    return text;
}

// TCP keep-alive for every connection, unless the address tunes it itself.
void addKeepAlive(QStringList& pairs, const QStringList& given) {
    using namespace RecordLimits;
    const std::pair<const char*, int> settings[] = {{"keepalives", 1},
                                                    {"keepalives_idle", keepAliveIdleSeconds},
                                                    {"keepalives_interval", keepAliveProbeSeconds},
                                                    {"keepalives_count", keepAliveProbes},
                                                    {"tcp_user_timeout", lineUnansweredMs}};
    for (const auto& [key, value] : settings)
        if (!given.contains(QLatin1String(key)))
            pairs << QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value);
}

// After the address's own, so that no option given there lifts them.
QString statementLimits() {
    return QStringLiteral("-c statement_timeout=%1 -c lock_timeout=%2 "
                          "-c idle_in_transaction_session_timeout=%3")
        .arg(RecordLimits::lineStatementMs)
        .arg(RecordLimits::lineLockWaitMs)
        .arg(RecordLimits::lineIdleTransactionMs);
}

// Before the address's own, which may tune them. The yield's looks sort and sum a year of runs
// in one go: with the default 4 MB they spill to disk, and compiling them costs more than it
// saves (0.35 s of 2.9 s over 1,000,000 terminal runs).
QString readingSettings() {
    return QStringLiteral("-c work_mem=%1MB -c jit=off").arg(RecordLimits::lineReadingMemoryMb);
}

} // namespace

QString LineAddress::shown(const QString& uri) {
    const QList<Span> spans = secretSpans(uri);
    QString text = uri;
    for (auto span = spans.crbegin(); span != spans.crend(); ++span)
        text.replace(span->from, span->to - span->from, hidden);
    return scrubbed(text, secretsOf(uri, spans));
}

QString LineAddress::masked(const QString& text, const QString& uri) {
    return scrubbed(text, secretsOf(uri, secretSpans(uri)));
}

QString LineAddress::connectOptions(const QString& uri, Use use, QString& error) {
    if (!uri.startsWith(QLatin1String("postgresql://")) &&
        !uri.startsWith(QLatin1String("postgres://"))) {
        error = RecordCaptions::notAnAddress(shown(uri));
        return {};
    }
    QString parseError;
    const Options options = parsed(uri, &parseError);
    if (!options) {
        error = RecordCaptions::badAddress(shown(uri), masked(parseError, uri));
        return {};
    }
    QStringList pairs;
    QStringList given;
    QString serverOptions;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString key = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        // Qt's driver turns every ';' of its options into a space.
        if (key == QLatin1String("password") || value.contains(QLatin1Char(';'))) {
            error = key == QLatin1String("password") ? RecordCaptions::passwordInAddress()
                                                     : RecordCaptions::badAddress(shown(uri), key);
            return {};
        }
        given << key;
        if (key == QLatin1String("options"))
            serverOptions = value;
        else
            pairs << key + QLatin1Char('=') + quoted(value);
    }
    addKeepAlive(pairs, given);
    if (use == Use::Recording)
        serverOptions = (serverOptions + QLatin1Char(' ') + statementLimits()).trimmed();
    else
        serverOptions = (readingSettings() + QLatin1Char(' ') + serverOptions).trimmed();
    if (!serverOptions.isEmpty())
        pairs << QStringLiteral("options=") + quoted(serverOptions);
    // libpq would wait for an unreachable host for ever; a time the address or the
    // environment gives is libpq's to apply as it documents, 0 included.
    if (!given.contains(QLatin1String("connect_timeout")) &&
        !qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT"))
        pairs << QStringLiteral("connect_timeout=%1").arg(RecordLimits::connectTimeOutSeconds);
    return pairs.join(QLatin1Char(';'));
}
