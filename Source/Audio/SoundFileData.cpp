/*
 * Turns a sound element's src into a file loaded into the library. It tries each extension in
 * table order, reads the first existing file whole, and hands the bytes to the library either as a
 * memory stream or as a tracker module. Stream objects keep their bytes for as long as the handle
 * lives, while music and sample loads pass only a pointer and a length. Each wrapper frees its
 * handle in its destructor and reports 0 as its channel when loading failed.
 */
#include "Audio/SoundFileData.h"

#include "Audio/BASSAudioPlatform.h"
#include "Base/IAttributeContainer.h"
#include "Platform/System/Log.h"
#include "Framework/ScopedFileStream.h"
#include "Platform/Host/HostAudio.h"
#include "Base/IStream.h"

namespace Tavrin {

namespace {

struct SoundExtension
{
    const wchar_t* extension;
    bool music;
};

// Order matters: the first file that exists wins, so name.ogg is taken over name.mp3, and every
// stream format over the tracker formats.
const SoundExtension soundExtensions[] = {
    {L".ogg", false}, {L".mp3", false}, {L".wav", false}, {L".aif", false}, {L".mod", true}, {L".s3m", true},
    {L".xm", true},   {L".it", true},   {L".mo3", true},  {L".mtm", true},  {L".umx", true},
};

std::vector<unsigned char> ReadWholeFile(IFileSystem& fileSystem, const FilePath& path)
{
    std::vector<unsigned char> bytes;
    ScopedFileStream file(&fileSystem, path, FileAccessRead, FileOpenExisting);
    if (!file.Get())
        return bytes;
    bytes.resize(file.Get()->GetSize());
    // Read may return fewer bytes than the reported size, so the vector is cut to what actually
    // arrived.
    unsigned read = bytes.empty() ? 0 : file.Get()->Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.resize(read);
    return bytes;
}

}

std::shared_ptr<SoundFileData> SoundFileData::Load(const IAttributeContainer& element)
{
    if (!BASSAudioPlatform::IsLibraryStarted() || !HasFileSystem())
        return nullptr;
    IFileSystem& fileSystem = GetFileSystem();
    std::wstring name = element.GetStringCopy(L"src");
    for (const SoundExtension& entry : soundExtensions)
    {
        FilePath path(1, name, entry.extension);
        if (!fileSystem.Exists(path))
            continue;
        std::vector<unsigned char> bytes = ReadWholeFile(fileSystem, path);
        // An empty or unreadable file reaches the library, which refuses it (logged).
        if (entry.music)
            return std::make_shared<MusicSoundFileData>(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // The bytes are moved into the object so that the library's memory stream points at
        // storage that lives as long as the handle.
        return std::make_shared<StreamSoundFileData>(std::move(bytes));
    }
    return nullptr;
}

StreamSoundFileData::StreamSoundFileData(std::vector<unsigned char> fileBytes) : bytes(std::move(fileBytes))
{
    // Uses the member buffer, already filled by the initializer, not the moved-from argument.
    handle = Host::BASS_StreamCreateFile(1, bytes.data(), 0, bytes.size(), 0);
    if (handle == 0)
        Log("BASS_StreamCreateFile error: %d\n", Host::BASS_ErrorGetCode());
}

StreamSoundFileData::~StreamSoundFileData()
{
    if (handle != 0)
        Host::BASS_StreamFree(handle);
}

MusicSoundFileData::MusicSoundFileData(const unsigned char* data, std::uint32_t length)
{
    handle = Host::BASS_MusicLoad(1, data, 0, length, 0, 0);
    if (handle == 0)
        Log("BASS_MusicLoad error: %d\n", Host::BASS_ErrorGetCode());
}

MusicSoundFileData::~MusicSoundFileData()
{
    if (handle != 0)
        Host::BASS_MusicFree(handle);
}

SampleSoundFileData::SampleSoundFileData(const unsigned char* data, std::uint32_t length)
{
    handle = Host::BASS_SampleLoad(1, data, 0, length, 32, Host::BASS_SAMPLE_OVER_POS);
    if (handle == 0)
        Log("BASS_SampleLoad error: %d\n", Host::BASS_ErrorGetCode());
}

SampleSoundFileData::~SampleSoundFileData()
{
    if (handle != 0)
        Host::BASS_SampleFree(handle);
}

std::uint32_t SampleSoundFileData::GetChannel()
{
    // Asks the library for a channel of the sample on every call; 0 when the sample failed to
    // load.
    return handle == 0 ? 0 : Host::BASS_SampleGetChannel(handle, 1);
}

}
