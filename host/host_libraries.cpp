/*
 * Finds out which screens the plug-in libraries offer and loads them for the host. The export
 * names are read from the ELF symbol table on disk, because dlsym can look a name up but cannot
 * list what a library holds. loadLibraries then resolves each name found in the loaded library and
 * pairs the address with its caption. A library that fails to load still gets its entry, so the
 * result keeps the order and length of libraryNames.
 */
#include "host/host_libraries.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

namespace orbek::host {

namespace {

// Reads count objects of T at offset; false when the file is shorter.
template <class T>
bool readAt(std::ifstream& in, std::uint64_t offset, T* out, std::size_t count = 1) {
    // A short read leaves the stream in a failed state that the next seek does not clear, so
    // callers stop at the first false. A count of 0 succeeds without reading.
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(sizeof(T) * count));
    return static_cast<std::size_t>(in.gcount()) == sizeof(T) * count;
}

} // namespace

bool isBankingScreenExport(const std::string& exportName) {
    return exportName == "ex_conversao_titulos" || exportName == "ex_impressao_cheque_berdoma";
}

const std::vector<std::string>& libraryNames() {
    static const std::vector<std::string> names = {"Brevok", "Brevok_2", "Brevok_3"};
    return names;
}

std::string screenCaption(const std::string& exportName) {
    // The captions of the forms the exports open, as the host's menus name them.
    static const std::map<std::string, std::string> captions = {
        {"Ex_F_Faturamento", "Faturamento de Entrada"},
        {"Ex_F_OrdemCompra", "Ordens de Compra de Matéria Prima"},
        {"Ex_F_Nota_Avulsa", "Nota Fiscal de Saída Manual"},
        {"Ex_F_AlcadaCompraDiaria", "Alçada Compra Diária"},
        {"Ex_F_Titulo_Receber_Novo", "Títulos a Receber"},
        {"Ex_F_Titulo_Pagar", "Título a Pagar"},
        {"Ex_F_ManifestoCarga", "Emissão de Manifesto Carga"},
        {"Ex_F_RSaldoDisponivelVencimento", "ABT050 - Relatório de Saldo Disponível por Vencimento"},
        {"ex_conversao_titulos", "Conversão de Títulos a Pagar"},
        {"ex_impressao_cheque_berdoma", "Impressão dos Cheques"},
    };
    // An unknown export is a normal case: it yields an empty caption, and menuTitle then shows the
    // bare export name.
    const auto it = captions.find(exportName);
    return it == captions.end() ? std::string() : it->second;
}

std::string menuTitle(const ScreenExport& screen) {
    return screen.caption.empty() ? screen.name : screen.name + "  —  " + screen.caption;
}

// Walks from the file header to the section table, from there to the dynamic symbol section, and
// through its sh_link to the string table that holds the names.
std::vector<std::string> screenExportNames(const std::string& libraryPath) {
    std::vector<std::string> names;
    std::ifstream in(libraryPath, std::ios::binary);
    Elf64_Ehdr header{};
    // The entry size must match because the section table is read below straight into an array of
    // Elf64_Shdr.
    if (!in || !readAt(in, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return names;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (sections.empty() || !readAt(in, header.e_shoff, sections.data(), sections.size())) return names;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM || section.sh_entsize != sizeof(Elf64_Sym) ||
            section.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& strings = sections[section.sh_link];
        // The extra zero byte ends the last name even if the string table does not. The symbol
        // count comes from the size: 240 bytes at 24 bytes a symbol make 10.
        std::vector<char> text(strings.sh_size + 1, '\0');
        std::vector<Elf64_Sym> symbols(section.sh_size / sizeof(Elf64_Sym));
        if (!readAt(in, strings.sh_offset, text.data(), strings.sh_size) ||
            !readAt(in, section.sh_offset, symbols.data(), symbols.size()))
            return names;
        for (const Elf64_Sym& sym : symbols) {
            const unsigned bind = ELF64_ST_BIND(sym.st_info);
            // Keeps functions this library defines and exports. An st_info of 0x12 splits into
            // bind 1 (global) and type 2 (function); an undefined section index marks an import
            // from elsewhere. The st_name bound keeps the text lookup inside the string table.
            if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF ||
                (bind != STB_GLOBAL && bind != STB_WEAK) || sym.st_name >= strings.sh_size)
                continue;
            const std::string name(&text[sym.st_name]);
            if (name.rfind("Ex_", 0) == 0 || isBankingScreenExport(name)) names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<HostLibrary> loadLibraries(const std::string& dir) {
    std::vector<HostLibrary> libs;
    for (const std::string& name : libraryNames()) {
        HostLibrary lib;
        lib.name = name;
        lib.path = dir + "/lib" + name + ".so";
        // Each library keeps its own globals (RTLD_LOCAL) as each DLL of the original host did.
        lib.handle = dlopen(lib.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            // dlerror clears its message when read, so it is called once and the pointer kept; a
            // second call would return null.
            const char* e = dlerror();
            lib.error = e ? e : "dlopen falhou";
            libs.push_back(std::move(lib));
            continue;
        }
        lib.dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib.handle, "DBSync"));
        lib.libExit = reinterpret_cast<LibExitFn>(dlsym(lib.handle, "LibExit"));
        // Here the error text is set while the handle stays valid and the screens are still
        // collected, so a non-empty error does not by itself mean that nothing was loaded.
        if (!lib.dbSync || !lib.libExit) lib.error = "DBSync ou LibExit ausente em " + lib.path;
        for (const std::string& s : screenExportNames(lib.path)) {
            if (auto fn = reinterpret_cast<ScreenExportFn>(dlsym(lib.handle, s.c_str())))
                lib.screens.push_back({s, screenCaption(s), fn});
        }
        libs.push_back(std::move(lib));
    }
    return libs;
}

} // namespace orbek::host
