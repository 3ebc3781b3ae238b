/*
 * Runs a table of OpenGL renderer names through IsSoftwareRasteriser and compares each answer with
 * the expected one, printing the name when they differ.
 */
#include "engine/host/SoftwareRasteriser.h"

#include <gtest/gtest.h>

#include <string_view>

using Engine::IsSoftwareRasteriser;

TEST(SoftwareRasteriser, CpuDriversAreToldFromGpusByTheirGlRendererName) {
    struct Case {
        std::string_view name;
        bool software;
    };
    // A match may sit anywhere in the name and in any case, as "LLVMPIPE" shows. "LLVM" alone is
    // not enough: the Radeon entry contains it and is still a GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"Apple M1", false},
        {"virgl", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
}
