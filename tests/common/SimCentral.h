// The simulated central (tests/sim/central_sim.py) as seen from a test: started as a Linux
// process through Wine, reached over a control connection, stopped with it. It serves TCP on
// loopback and a pty that the Wine prefix maps to a COM port.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <vector>
#include "framework/CString.h"

class SimCentral {
public:
    struct Options {
        CString comPort = "COM7";  // mapped to the pty; empty: no pty
        int baud = 0;              // >0: the pty paces its bytes like a line of this speed
    };

    SimCentral() = default;
    ~SimCentral() { Stop(); }
    SimCentral(const SimCentral&) = delete;
    SimCentral& operator=(const SimCentral&) = delete;

    // Starts the simulator and waits for it; FALSE with Error() when it did not come up.
    bool Start(const Options& options);
    void Stop();
    bool IsRunning() const { return control_ != INVALID_SOCKET; }
    const CString& Error() const { return error_; }

    int TcpPort() const { return tcpPort_; }
    CString TcpPortText() const;
    const CString& ComPort() const { return comPort_; }

    // One control command; TRUE on OK. The "= " lines of the reply go to `lines`.
    bool Command(const CString& line, std::vector<CString>* lines = nullptr);
    // Command() that must succeed (a failure is a test failure).
    std::vector<CString> Lines(const CString& line);
    CString Get(const char* key);
    // Get() of a last value once it is set: the central acknowledges a
    // packet before it carries it out.
    CString GetOnceSet(const char* key, DWORD timeoutMs = 10000);
    int GetInt(const char* key);

private:
    bool ReadLine(CString& line, DWORD timeoutMs);
    bool SendText(const CString& text);

    SOCKET control_ = INVALID_SOCKET;
    bool wsa_ = false;
    std::string pending_;
    CString error_;
    CString comPort_;
    int tcpPort_ = 0;
};

// One simulator for the whole test program, started on first use.
SimCentral& TheSimCentral();
