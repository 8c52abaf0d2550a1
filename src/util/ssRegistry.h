#pragma once
// The registry classes of the program on top of the platform's TRegistry.
//
// TssRegistry starts at the local-machine root with read and write access
// and deletes and moves keys with everything below them. TssVRMRegistry
// keeps all its work inside one product's key, "Software\VRM\<product>", and
// is how the program reads the maker's shared settings ("Common") and those
// of sibling products. Every error is the platform's ERegistryException.
#include "platform/win/Registry.h"

#include <QString>

// KEY_READ or KEY_WRITE, and KEY_READ alone, as the classes use them.
constexpr unsigned SS_KEY_READWRITE = 0x2001F;
constexpr unsigned SS_KEY_READONLY = 0x20019;

class TssRegistry : public TRegistry {
public:
    TssRegistry();
    explicit TssRegistry(unsigned FAccess);

    // Creates (or opens) the key below the root ("\..." ) or the open key;
    // raises "キー　<key> の作成に失敗しました" when it cannot.
    virtual bool CreateKey(const QString& Key);
    // Deletes the key with all its subkeys; the open key stays open. True
    // when the key was deleted.
    virtual bool DeleteKey(const QString& key);
    // Copies the key's values and subkeys to NewName (which must not exist
    // yet and must not lie inside the old key), then, with Delete, deletes
    // the old key with its subkeys. Nothing is deleted when nothing was
    // copied, so a refused move never loses the old key.
    virtual void MoveKey(const QString& OldName, const QString& NewName, bool Delete);

protected:
    // The path of a key below the root, without a leading backslash, as the
    // platform resolves it (absolute, or relative to the open key).
    QString RootPath(const QString& Key) const;
};

class TssVRMRegistry : public TssRegistry {
public:
    explicit TssVRMRegistry(const QString& productName);

    // The root; the access becomes read and write for the current user's
    // root and read-only for any other. An open key is closed.
    virtual void SetRootKey(HKEY Value);
    // "Software\VRM\" and the product name; raises "Bad ProductName" when
    // the name is empty.
    virtual QString GetProductKey();
    // Opens the product key's subkey skey (the product key itself for an
    // empty one). Missing keys are created below the current user's root
    // and not below the local machine's. Only the local-machine and
    // current-user roots are accepted ("RootKey Error"). While a subkey is
    // open, the same one answers true and another raises "Open Error".
    virtual bool OpenKey(const QString& skey);
    virtual bool OpenKey(const QString& skey, bool CanCreate);
    void CloseKey();

    // Relative keys only ("RelativeKey Only"): below the open subkey, or
    // below the product key when none is open.
    bool CreateKey(const QString& Key) override;
    bool DeleteKey(const QString& key) override;
    bool KeyExists(const QString& Key);
    // Both names relative ("RelativeKey Only"); an empty OldName raises
    // "MoveKey Param Error".
    void MoveKey(const QString& OldName, const QString& NewName, bool Delete) override;

    // Deletes the product key with everything below it.
    bool DeleteProduct();
    // Saves the product key (values and subkeys) to a file of our own
    // format; the file is replaced as a whole, so a failed save leaves
    // the old file. False when the product key does not exist or the file
    // cannot be written.
    bool SaveKey(const QString& FileName);
    // Replaces the product key's values and subkeys with those of a file
    // written by SaveKey. False (and nothing changed) when the file cannot
    // be read or is not such a file, or the object only reads.
    bool RestoreKey(const QString& FileName);

    // Not supported; each raises "NotSuport Method".
    bool RegistryConnect(const QString& UNCName);
    bool ReplaceKey(const QString& Key, const QString& FileName, const QString& BackUpFileName);
    bool LoadKey(const QString& Key, const QString& FileName);
    bool UnLoadKey(const QString& Key);

    const QString& ProductName() const { return FProductName; }
    const QString& SubKey() const { return FSubKey; }
    bool IsOpen() const { return FIsOpen; }

private:
    bool FisWin9x = false;
    QString FProductName;
    QString FSubKey;
    bool FIsOpen = false;

    QString OpenPath();
    QString KeyPath(const QString& K);
    static void CheckRelative(const QString& Key);
};
