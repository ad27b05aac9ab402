// SPDX-License-Identifier: MIT
// The dial-up component over NetworkManager: the system's entries are its dial-up
// connection profiles, dialling brings one up and hanging up brings down what this
// component brought up. All through nmcli, run with argument lists and never waited for,
// but for a listing that a dial needs before it has answered.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <functional>
#include <memory>

#include "services/services.h"

namespace quendrix {

class NmDialUp final : public DialUp {
    Q_OBJECT
public:
    explicit NmDialUp(QObject* parent = nullptr);
    ~NmDialUp() override;

    void EnumerateEntries() override;
    void awaitEntries() override;
    void DialEntry() override;
    void HangUp() override;

    static constexpr int MaxEntries = 20;
    // The most of an answer of nmcli that is read; a longer one counts as a failure.
    static constexpr qint64 MaxAnswerBytes = 1024 * 1024;
    // How long the listing may take NetworkManager to answer, from its start.
    static constexpr int ListTimeoutMs = 3000;
    static constexpr int QueryTimeoutMs = 5000;
    // nmcli's own wait for the connection to come up; past it the attempt has failed.
    static constexpr int UpWaitSeconds = 90;
    static constexpr int BringDownTimeoutMs = 30000;

private:
    struct Attempt;

    using Done = std::function<void(QProcess* process, int exitCode, QProcess::ExitStatus status)>;
    QProcess* startNmcli(const QString& nmcli, const QStringList& arguments, int timeoutMs,
                         bool keepOutput, const Done& done, const QByteArray& input = {});
    void startWhenReady();
    void typeQueryFinished(bool succeeded);
    void activeQueryFinished(bool succeeded);
    void startUp();
    void upFinished(int exitCode, QProcess::ExitStatus status);
    void bringDown(const QString& nmcli, const QString& profile);
    void hangUp();

    // Starts the listing that EnumerateEntries asked for.
    void startListing();
    void finishListing(const QStringList& names);
    // The answer of a system without nmcli, given from the loop.
    Q_INVOKABLE void answerNothing();

    QProcess* listing_ = nullptr;
    bool listingPending_ = false;
    bool listingToStart_ = false;  // asked for, its process not yet started
    QDeadlineTimer listingDeadline_;
    std::unique_ptr<Attempt> attempt_;
    // The connection this component brought up and still holds.
    QString heldNmcli_;
    QString heldProfile_;
    quint64 lastToken_ = 0;
    bool detachBringDowns_ = false;
    QList<QProcess*> bringDowns_;
};

class NmDialUpFactory final : public DialUpFactory {
public:
    std::unique_ptr<DialUp> create() override;
};

}  // namespace quendrix
