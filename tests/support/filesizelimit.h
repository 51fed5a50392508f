#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, files of this process may not grow beyond `bytes`: writes
// past that fail as on a full disk (EFBIG), with no privileges needed. The
// signal the limit raises is ignored, as the program ignores it.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return set_; }
    void lift()
    {
        if (set_)
            setrlimit(RLIMIT_FSIZE, &old_);
        set_ = false;
    }

  private:
    rlimit old_{};
    bool set_ = false;
};
