// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver protocol on any replies: the input's first byte picks the
// exchange (identify, read, write, firmware), the rest is what the receiver
// "sends", handed out from memory as the protocol asks for it. Every exchange
// must end with a result; on success a read gives a whole image.

#include "MemoryComm.h"
#include "link/QIRAComm.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct TSetup {
    TSetup()
    {
        static int argc = 1;
        static char name[] = "fuzz_replies";
        static char *argv[] = {name, nullptr};
        // The replay test brings its own application object.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        comm = new TMemoryComm;
        link = new TQIRAComm(comm, 1);
        image = QByteArray(131072, '\0');
        std::memcpy(image.data(), "dudazave", 8);
        // A short firmware file: the protocol sends whatever follows the first CR LF.
        firmware = QByteArray("BOX Digital Satellite Receiver ROM image\r\n") + QByteArray(3 * 4096 + 17, 'R');
    }
    TMemoryComm *comm;
    TQIRAComm *link;
    QByteArray image;
    QByteArray firmware;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TSetup s;
    if (size == 0)
        return 0;
    s.comm->setReplies(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    bool ok = false;
    QByteArray image;
    switch (data[0] % 5) {
    case 0: ok = s.link->Identify(); break;
    case 1:
        ok = s.link->ReadImage(image);
        if (ok && image.size() != 131072)
            std::abort();
        break;
    case 2: ok = s.link->WriteImage(s.image); break;
    case 3: ok = s.link->LoadFirmware(fkSoftware, s.firmware); break;
    case 4: ok = s.link->LoadFirmware(fkBootLoader, s.firmware); break;
    }
    // Every exchange ends: the link is free again and its result is consistent.
    if (s.link->Busy() || ok != (s.link->LastError() == leNone))
        std::abort();
    return 0;
}
