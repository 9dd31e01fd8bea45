#pragma once

#include "platform/com/CallContext.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/IQuorSettingsManager2.h"

#include <QByteArray>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>

namespace quor::com::detail {

class PeerWatcher;
class ServedObject;

// The served object as it appears at /SettingsManager: every method is passed
// on to the object. Beyond marshalling it only counts references per caller,
// puts in the caller's process id from the bus's credentials, checks the size
// of SetMetadata, answers ShowPlaybackConfiguration late and names the caller
// (CallContext.h) for the calls of one player. Without a served object every
// call answers the error of RPC_E_DISCONNECTED.
class SettingsManagerStub : public QObject, public QDBusContext {
    Q_OBJECT

public:
    SettingsManagerStub(ServedObject& served, PeerWatcher& peers, QObject* parent = nullptr);

    // com.kestrune.Quor.IQuorSettingsManager, called by the generated adaptor.
    int QueryInterface(const QString& iid);
    int AddRef();
    int Release();
    QString RegisterDecoder(int claimedProcessId);
    bool GetDecoderSettings(QList<int>& values);
    void ShowPlaybackConfiguration();
    void UnregisterDecoder();
    void SetTitle(const QString& title);
    QString RegisterDemux(int claimedProcessId);
    QString GetCommand(int& argument);
    void ClearContents();
    void AddAudioTrack(int id, const QString& name, const QString& language);
    void AddSubtitleTrack(int id, const QString& name, const QString& language);
    void AddMenu(int id, const QString& name);
    void AddChapter(int id, const QString& name);
    void SetMetadata(const QByteArray& bytes, int size);
    void ContentsComplete();
    void UnregisterDemux();
    QString GetDefaultAudioLanguage();
    QString GetDefaultSubtitleLanguage();
    void SetCurrentAudioTrack(int position);
    void SetCurrentSubtitleTrack(int position);
    void SetDuration(int seconds);
    void SetFileSize(int high, int low);

    // com.kestrune.Quor.IQuorSettingsManager2 (SettingsManagerStub2.cpp);
    // QueryInterface, AddRef and Release are the first interface's.
    void SetTrackFlags(int kind, int id, uint flags);
    void SetMediaIdentity(const QString& movie, const QString& series);
    void SetFileName(const QString& name);
    QString GetSelectionReason(int kind);

private:
    // The served object, or null after answering the caller with the error.
    IQuorSettingsManager* target();
    // The served object's second interface, or null after answering the
    // caller with the error (E_NOINTERFACE when the object has none).
    IQuorSettingsManager2* second();
    template <typename Call> void forwardSecond(Call call)
    {
        if (IQuorSettingsManager2* object = second()) {
            const CallerScope caller(callerOf());
            check(call(*object));
        }
    }
    // Whether `result` succeeded; answers the caller with the error otherwise.
    bool check(HRESULT result);
    // Runs `call` on the served object when there is one, naming the caller.
    template <typename Call> void forward(Call call)
    {
        if (IQuorSettingsManager* object = target()) {
            const CallerScope caller(callerOf());
            check(call(*object));
        }
    }
    // The caller of the call being served: its unique bus name and its
    // process as the bus knows it.
    Caller callerOf();
    QString registerClient(HRESULT (IQuorSettingsManager::*method)(QString*, std::int32_t));
    QString languageCode(HRESULT (IQuorSettingsManager::*method)(QString*));

    ServedObject& served_;
    PeerWatcher& peers_;
};

} // namespace quor::com::detail
