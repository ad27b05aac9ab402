// SPDX-License-Identifier: MIT
// A stand-in nmcli first on PATH, which records every call (arguments, environment, the
// passwd-file it was handed and what kind of file that was) and answers from files: the
// profiles as "NAME:TYPE" lines, the active ones as names, one a line, kept up to date by
// its own `up` and `down`. A file flood.list, flood.type or flood.active makes that answer
// endless instead.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace quendrix::testing_support {

inline const char* const NmcliStandInScript = R"SH(#!/bin/sh
state='@STATE@'
watch='@WATCH@'
i=1
# A call that outlives its test (a bring-down left running at exit) finds no state and ends.
[ -d "$state" ] || exit 1
while ! mkdir "$state/call.$i" 2>/dev/null; do
  [ -d "$state" ] || exit 1
  i=$((i+1))
done
call="$state/call.$i"
for a in "$@"; do printf '%s\n' "$a"; done > "$call/args"
env > "$call/env"
echo $$ > "$call/pid"
prev=
profile=
for a in "$@"; do
  if [ "$prev" = passwd-file ]; then
    printf '%s' "$a" > "$call/passwd.path"
    stat -L -c %F "$a" > "$call/passwd.kind"
    cat "$a" > "$call/passwd"
    # Every file below the folders a program keeps its temporary files in that holds a line
    # of what arrived.
    if [ -s "$call/passwd" ]; then
      grep -rlF -f "$call/passwd" "$watch" > "$call/copies" 2>/dev/null
    fi
  fi
  if [ "$prev" = id ]; then profile=$a; fi
  prev=$a
done
answer() {
  if [ -f "$state/$1.$profile" ]; then cat "$state/$1.$profile";
  elif [ -f "$state/$1" ]; then cat "$state/$1"; else printf '%s' "$2"; fi
}
case "$*" in
  "-t -f NAME,TYPE connection show")
    [ -f "$state/flood.list" ] && exec yes 'Flood:vpn'
    sleep "$(answer list.delay 0)"
    [ -f "$state/profiles" ] && cat "$state/profiles"
    touch "$call/finished"
    exit "$(answer list.exit 0)";;
  "-g connection.type connection show id "*)
    [ -f "$state/flood.type" ] && exec yes vpn
    answer type vpn; echo
    exit 0;;
  "-t -f NAME connection show --active")
    [ -f "$state/flood.active" ] && exec yes 'Office VPN'
    [ -f "$state/active" ] && cat "$state/active"
    touch "$call/finished"
    exit "$(answer active.exit 0)";;
  "--wait "*" connection up id "*)
    sleep "$(answer up.delay 0)"
    code=$(answer up.exit 0)
    [ "$code" = 0 ] && printf '%s\n' "$profile" >> "$state/active"
    touch "$call/finished"
    exit "$code";;
  "connection down id "*)
    if [ -f "$state/active" ]; then
      grep -vxF -- "$profile" "$state/active" > "$state/active.new"
      mv "$state/active.new" "$state/active"
    fi
    exit 0;;
esac
exit 2
)SH";

struct NmcliCall {
    QStringList args;
    QByteArray env;
    std::optional<QByteArray> passwd;
    QString passwdPath;
    QString passwdKind;
    QStringList copies;  // files under the watched folders holding a line of the passwd-file

    bool is(const QString& subcommand) const { return args.contains(subcommand); }
    QString profile() const { return args.value(args.indexOf(QStringLiteral("id")) + 1); }
};

inline QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the stand-in first on PATH for its life, and restores PATH after. The folders where
// a program keeps temporary files (TMPDIR, XDG_RUNTIME_DIR) point into a watched folder of
// its own meanwhile.
class NmcliStandIn {
public:
    NmcliStandIn()
        : oldPath_(qgetenv("PATH")),
          oldTmp_(qgetenv("TMPDIR")),
          oldRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
        for (const char* folder : {"bin", "state", "empty", "watch/tmp", "watch/runtime"})
            QDir(root_.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(
            root_.filePath(QStringLiteral("watch/runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QByteArray script(NmcliStandInScript);
        script.replace("@STATE@", state().toUtf8());
        script.replace("@WATCH@", root_.filePath(QStringLiteral("watch")).toUtf8());
        QFile nmcli(binFolder() + QStringLiteral("/nmcli"));
        if (nmcli.open(QIODevice::WriteOnly)) nmcli.write(script);
        nmcli.close();
        nmcli.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner);
        qputenv("PATH", binFolder().toUtf8() + ":" + oldPath_);
        qputenv("TMPDIR", root_.filePath(QStringLiteral("watch/tmp")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", root_.filePath(QStringLiteral("watch/runtime")).toUtf8());
    }
    ~NmcliStandIn() {
        qputenv("PATH", oldPath_);
        restore("TMPDIR", oldTmp_);
        restore("XDG_RUNTIME_DIR", oldRuntime_);
    }
    NmcliStandIn(const NmcliStandIn&) = delete;
    NmcliStandIn& operator=(const NmcliStandIn&) = delete;

    void withoutNmcli() { qputenv("PATH", root_.filePath(QStringLiteral("empty")).toUtf8()); }

    QString binFolder() const { return root_.filePath(QStringLiteral("bin")); }
    QString state() const { return root_.filePath(QStringLiteral("state")); }

    void answer(const QString& name, const QByteArray& content) {
        QFile file(state() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }

    QList<NmcliCall> calls() const {
        QList<NmcliCall> calls;
        for (int i = 1; QFileInfo::exists(callFolder(i)); ++i) {
            const QString folder = callFolder(i) + QLatin1Char('/');
            NmcliCall call;
            call.args = QString::fromUtf8(readWholeFile(folder + QStringLiteral("args")))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            call.env = readWholeFile(folder + QStringLiteral("env"));
            if (QFileInfo::exists(folder + QStringLiteral("passwd")))
                call.passwd = readWholeFile(folder + QStringLiteral("passwd"));
            call.passwdPath =
                QString::fromUtf8(readWholeFile(folder + QStringLiteral("passwd.path")));
            call.passwdKind =
                QString::fromUtf8(readWholeFile(folder + QStringLiteral("passwd.kind"))).trimmed();
            call.copies = QString::fromUtf8(readWholeFile(folder + QStringLiteral("copies")))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            calls << call;
        }
        return calls;
    }

    QList<NmcliCall> callsOf(const QString& subcommand) const {
        QList<NmcliCall> matching;
        for (const NmcliCall& call : calls())
            if (call.is(subcommand)) matching << call;
        return matching;
    }

    // The index (from 0) of the first call of this subcommand for this profile, or -1.
    int indexOf(const QString& subcommand, const QString& profile) const {
        const QList<NmcliCall> all = calls();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].is(subcommand) && all[i].profile() == profile) return i;
        return -1;
    }

    // The process of the call of this index (from 0), or 0 before it is known.
    qint64 pidOf(int index) const {
        return readWholeFile(callFolder(index + 1) + QStringLiteral("/pid")).trimmed().toLongLong();
    }

    // Whether the call of this index (from 0) ran to its end.
    bool finished(int index) const {
        return QFileInfo::exists(callFolder(index + 1) + QStringLiteral("/finished"));
    }

private:
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QString callFolder(int i) const {
        return state() + QStringLiteral("/call.") + QString::number(i);
    }

    QTemporaryDir root_;
    QByteArray oldPath_;
    QByteArray oldTmp_;
    QByteArray oldRuntime_;
};

}  // namespace quendrix::testing_support
