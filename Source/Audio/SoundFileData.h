#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Tavrin {

class IAttributeContainer;

// A sound file loaded into the audio library. Shared by the sounds that use it.
class SoundFileData
{
public:
    virtual ~SoundFileData() = default;
    // A library channel for one play, 0 for none.
    virtual std::uint32_t GetChannel() = 0;
    // False when the library refused the file (the failure has been logged).
    virtual bool IsLoaded() const = 0;

    // Loads the file named by the element's "src" from the data partition, trying the stream
    // extensions (".ogg", ".mp3", ".wav", ".aif") and then the tracker ones. Null when the
    // library is not started or no such file exists.
    static std::shared_ptr<SoundFileData> Load(const IAttributeContainer& element);
};

// A stream decoded from the file's bytes, which it keeps; the stream handle is the channel.
class StreamSoundFileData : public SoundFileData
{
public:
    explicit StreamSoundFileData(std::vector<unsigned char> bytes);
    ~StreamSoundFileData() override;
    StreamSoundFileData(const StreamSoundFileData&) = delete;
    StreamSoundFileData& operator=(const StreamSoundFileData&) = delete;
    std::uint32_t GetChannel() override { return handle; }
    bool IsLoaded() const override { return handle != 0; }

private:
    std::uint32_t handle = 0;
    std::vector<unsigned char> bytes;
};

// A tracker module (the library copies the bytes); the music handle is the channel.
class MusicSoundFileData : public SoundFileData
{
public:
    MusicSoundFileData(const unsigned char* data, std::uint32_t length);
    ~MusicSoundFileData() override;
    MusicSoundFileData(const MusicSoundFileData&) = delete;
    MusicSoundFileData& operator=(const MusicSoundFileData&) = delete;
    std::uint32_t GetChannel() override { return handle; }
    bool IsLoaded() const override { return handle != 0; }

private:
    std::uint32_t handle = 0;
};

// A sample played on up to 32 channels at once, the longest playing one taken over.
// The sound factories do not make these.
class SampleSoundFileData : public SoundFileData
{
public:
    SampleSoundFileData(const unsigned char* data, std::uint32_t length);
    ~SampleSoundFileData() override;
    SampleSoundFileData(const SampleSoundFileData&) = delete;
    SampleSoundFileData& operator=(const SampleSoundFileData&) = delete;
    std::uint32_t GetChannel() override;
    bool IsLoaded() const override { return handle != 0; }

private:
    std::uint32_t handle = 0;
};

}
