#pragma once
#include <cstdint>

// Stand-in for the closed audio library: the calls the audio platform and the sound files make,
// with the library's result conventions (non-zero / a handle on success, 0 on failure and the
// reason from BASS_ErrorGetCode, kept per thread). Behind them is our own mixer (HostMixer.cpp):
// 44100 Hz stereo float output on the SDL audio device, or pulled by hand with AudioMixToBuffer.
//
// Every call may be made from any thread. End-of-channel callbacks run on the mixing thread
// (the SDL audio thread, or the caller of AudioMixToBuffer) with no mixer lock held, so they may
// call any function here, ChannelPlay with restart included. A channel restarted by its callback
// continues at the frame after its end, in the same block, wherever in the block the end falls.
namespace Host {

using HSTREAM = std::uint32_t;  // a stream is itself a channel
using HMUSIC = std::uint32_t;  // a tracker module is itself a channel
using HSAMPLE = std::uint32_t;  // a sample is not a channel; SampleGetChannel makes them
using HCHANNEL = std::uint32_t;
using HSYNC = std::uint32_t;

// Called on the mixing thread: sync handle, channel handle, data (0 for the end), user data.
using SYNCPROC = void(HSYNC handle, std::uint32_t channel, std::uint32_t data, void* user);

// Devices for BASS_Init: -1 the default device, 1.. the devices of BASS_GetDeviceDescription.
// Device 0 opens no device: the mixer runs only when pulled with AudioMixToBuffer (tests, tools).
constexpr int BASS_DEVICE_DEFAULT = -1;
constexpr int BASS_DEVICE_NOSOUND = 0;
constexpr std::uint32_t BASS_OUTPUT_FREQUENCY = 44100;  // the mixer's only output rate

// Creation flags.
constexpr std::uint32_t BASS_SAMPLE_LOOP = 4;  // wrap to the start at the end (the end sync still fires)
constexpr std::uint32_t BASS_SAMPLE_OVER_POS = 0x20000;  // SampleGetChannel replaces the longest playing

// Sync types; BASS_SYNC_ONETIME may be or-ed in to remove the sync after its first call.
constexpr std::uint32_t BASS_SYNC_END = 2;
constexpr std::uint32_t BASS_SYNC_ONETIME = 0x80000000u;

// BASS_ChannelIsActive results.
constexpr std::uint32_t BASS_ACTIVE_STOPPED = 0;
constexpr std::uint32_t BASS_ACTIVE_PLAYING = 1;
constexpr std::uint32_t BASS_ACTIVE_PAUSED = 3;

constexpr int BASS_OK = 0;

int BASS_Init(int device, std::uint32_t frequency, std::uint32_t flags, void* window, void* clsid);
// The name of device 1, 2, ...; null past the last device (and for 0 or less).
const char* BASS_GetDeviceDescription(int device);
// Stops the output and frees every stream, music, sample and channel.
int BASS_Free();
// Pause and resume the whole output; channels keep their state and position.
int BASS_Pause();
int BASS_Start();
// Why the calling thread's last call failed (BASS_OK after a success); the engine logs it and
// branches on nothing but the calls' own results.
int BASS_ErrorGetCode();

// From memory only (memory must be non-zero). The stream decodes from the caller's block, which
// must stay alive until BASS_StreamFree. Ogg Vorbis, MP3, WAV, AIFF and the rest of libsndfile.
HSTREAM BASS_StreamCreateFile(int memory, const void* file, std::uint64_t offset, std::uint64_t length,
                              std::uint32_t flags);
int BASS_StreamFree(HSTREAM handle);
// Tracker modules (mod, s3m, xm, it, mo3, mtm, umx, ...); the data is copied, so the caller may
// free it at once. frequency is ignored: modules render at the output rate.
HMUSIC BASS_MusicLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length, std::uint32_t flags,
                      std::uint32_t frequency);
int BASS_MusicFree(HMUSIC handle);
// Decoded in full at load; the data is copied. max is the number of channels it may play at once.
HSAMPLE BASS_SampleLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length, std::uint32_t max,
                        std::uint32_t flags);
// A channel of the sample, stopped at its start. onlyNew: never hand out a channel that is
// playing (with BASS_SAMPLE_OVER_POS the longest playing one is taken over instead).
HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, int onlyNew);
int BASS_SampleFree(HSAMPLE handle);

// restart 1 plays from the beginning (also after the end was reached); 0 resumes where the
// channel was paused or stopped (from the beginning once it has ended). Playing a stream or a
// music handle again restarts its one voice.
int BASS_ChannelPlay(std::uint32_t handle, int restart);
int BASS_ChannelPause(std::uint32_t handle);
int BASS_ChannelStop(std::uint32_t handle);
// A channel that has reached its end is still playing until its end syncs have returned.
std::uint32_t BASS_ChannelIsActive(std::uint32_t handle);
// The channel's own sample rate in Hz (its file's, whatever SetAttributes made it play at, so
// that rate factors never compound), volume 0..100 and pan -100..100 as set; any pointer may be null.
int BASS_ChannelGetAttributes(std::uint32_t handle, std::uint32_t* frequency, std::uint32_t* volume, int* pan);
// frequency in Hz (0 = the channel's own rate, below 0 unchanged; kept within 1..1000000),
// volume 0..100 (below 0 unchanged), pan -100..100 (below -100 unchanged). Takes effect at once.
int BASS_ChannelSetAttributes(std::uint32_t handle, int frequency, int volume, int pan);
// Calls proc once per natural end of the channel (never for ChannelStop); 0 on failure.
HSYNC BASS_ChannelSetSync(std::uint32_t handle, std::uint32_t type, std::uint64_t param, SYNCPROC* proc, void* user);
// After it returns the sync is never called again; a call already under way on the mixing thread
// may still finish (see AudioWaitForSyncs).
int BASS_ChannelRemoveSync(std::uint32_t handle, HSYNC sync);

// Mixes the next frames (interleaved stereo, 2 x frames floats, clipped to -1..1) into out, as
// the device callback does. Silence while the output is paused or the library not started.
// Meant for the no-device mode; with a device both pull from the same channels.
// Not from inside an end-of-channel callback.
void AudioMixToBuffer(float* out, int frames);
// Waits until no end-of-channel callback is running on another thread. Call without holding any
// lock the callbacks take (e.g. before freeing the user data of a removed sync); from inside a
// callback it returns at once.
void AudioWaitForSyncs();

}
