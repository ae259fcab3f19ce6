#pragma once
// The settings-file reads this program makes through the profile API, while an instance lives:
// the program's own import entries of GetPrivateProfileStringA and GetPrivateProfileIntA lead
// to forwarders that note the section and key, then call the real functions. Every read still
// goes to the file; only the code linked into the test program is seen.
#include <mutex>
#include <string>
#include <vector>

class ProfileReads {
public:
    ProfileReads();
    ~ProfileReads();
    ProfileReads(const ProfileReads&) = delete;
    ProfileReads& operator=(const ProfileReads&) = delete;

    // Whether the text reader's import entry was found and now leads to its forwarder (the
    // number reader's too, where the program imports it).
    bool Watching() const { return watching_; }
    // "Section/Key" of each read since the last clear, in order.
    std::vector<std::string> Keys();
    void Clear();

    static void Note(const char* section, const char* key);

private:
    bool watching_ = false;
    std::mutex lock_;
    std::vector<std::string> keys_;
};
