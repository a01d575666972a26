// Full-match checks per second of the program's own matcher on the input-field patterns, next to
// QRegularExpression doing the same anchored checks in the same run. Not a test: it only reports.
#include "util/modHelpFunc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace {

int g_sink = 0;  // keeps the checks from being optimised away

struct Field {
    const char* name;
    QString pattern;
    QStringList texts;  // typical values, accepted and refused
};

QList<Field> Fields() {
    return {
        {"address", "([1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}|^$)",
         {"192.168.0.1", "10.0.0.254", "255.255.255.0", "", "300.1.1.1", "1.2.3"}},
        {"free text", "[\\x00-\\xff]*",
         {"Camera 1", "Front door, ground floor", "mail.local", "operator@mail.local", ""}},
        {"number", "\\d*", {"80", "8080", "30", "", "12a"}},
        {"name", "([A-Za-z0-9_]+|^$)", {"Cam_01", "FrontDoor", "", "cam 1"}},
        {"WEP chars", "(^\\w{5}$|^$|^\\w{13}$)", {"abcde", "abcdefghijklm", "", "abcd"}},
        {"WEP hex", "(^[0-9a-fA-F]{10}$|^$|^[0-9a-fA-F]{26}$)",
         {"0123456789", "0123456789ABCDEF0123456789", "", "012345678g"}},
        {"user name", "[A-Za-z0-9_]{0,12}", {"admin", "operator_12", "", "bad-name"}},
        {"password", "[A-Za-z0-9_]{0,8}", {"secret", "Pass_123", "", "toolongpassword"}},
    };
}

// Runs one pass over the texts again and again for about the given time; checks per second.
double Rate(const QStringList& texts, const std::function<bool(const QString&)>& check, int ms) {
    QElapsedTimer timer;
    timer.start();
    qint64 checks = 0;
    do {
        for (const QString& t : texts) g_sink += check(t) ? 1 : 0;
        checks += texts.size();
    } while (timer.elapsed() < ms);
    return checks / (timer.nsecsElapsed() / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ms = argc > 1 ? QString(argv[1]).toInt() : 500;
    std::printf("%-10s %14s %18s %8s %7s\n", "field", "own checks/s", "QRegExp checks/s", "ratio", "agree");
    double ownTotal = 0, peerTotal = 0;
    for (const Field& f : Fields()) {
        QRegularExpression peer(QRegularExpression::anchoredPattern(f.pattern));
        peer.optimize();
        int agree = 0;
        for (const QString& t : f.texts) agree += IsFullMatch(t, f.pattern) == peer.match(t).hasMatch() ? 1 : 0;
        const double own = Rate(f.texts, [&](const QString& t) { return IsFullMatch(t, f.pattern); }, ms);
        const double other = Rate(f.texts, [&](const QString& t) { return peer.match(t).hasMatch(); }, ms);
        ownTotal += 1 / own;
        peerTotal += 1 / other;
        std::printf("%-10s %14.0f %18.0f %8.4f %4d/%d\n", f.name, own, other, own / other, agree, int(f.texts.size()));
    }
    const int n = Fields().size();
    std::printf("%-10s %14.0f %18.0f %8.4f\n", "all", n / ownTotal, n / peerTotal, peerTotal / ownTotal);
    std::printf("ratio = own matcher / QRegularExpression (higher is faster)\n");
    return g_sink < 0;
}
