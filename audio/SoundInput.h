#pragma once

// A sound file read for decoding, block by block: WAV, FLAC, Ogg or MP3
// through libsndfile, at any rate, its first channel only. Standard input
// that cannot seek (a pipe) is first copied to an unnamed temporary file,
// as libsndfile must seek in most formats; memory stays one block either way.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace tonvera {

class SoundInput {
public:
    // name "-" is standard input, whatever it is (a program reading from a
    // terminal says so itself). Throws FileError.
    explicit SoundInput(const std::string &name);
    ~SoundInput();
    SoundInput(const SoundInput &) = delete;
    SoundInput &operator=(const SoundInput &) = delete;

    double Rate() const { return rate_; }
    // The file's name as errors give it.
    const std::string &Shown() const { return shown_; }
    // Whether the file holds less sound than its header gives: cut off.
    bool EndsEarly() const { return endsEarly_; }
    // The next samples of the first channel into block; none at the end.
    // Throws FileError.
    void Read(std::vector<float> &block);

private:
    std::string shown_;
    int fd_ = -1;
    bool owned_ = false;
    std::FILE *copy_ = nullptr;
    SNDFILE *file_ = nullptr;
    int channels_ = 1;
    double rate_ = 0;
    bool endsEarly_ = false;
    std::vector<float> frames_;
};

} // namespace tonvera
