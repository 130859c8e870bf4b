// The resolved descriptor sets of the transport modules, dumped whole (every registration in its
// order and what it resolves to) and held to the digests they had when each module carried its own
// copy of the shared contracts and enumerations: the shared set changes how the data is written,
// never what a module registers.
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "soap/modules.h"

using namespace orbek::net::soap;

namespace {

std::string espacoDescritor(const NsRef& ns) {
    static const char* papeis[] = {"S", "D", "A", "G", "U"};
    return std::string(papeis[ns.role]) + ":" + ns.path;
}

std::string tipoDescritor(const TypeRef& t) {
    std::string s = std::to_string(static_cast<int>(t.kind)) + "/" + t.name;
    if (t.contract) s += "/C:" + t.contract->name;
    if (t.array) s += "/A:" + t.array->name;
    if (t.enumeration) s += "/E:" + t.enumeration->name;
    return s;
}

// Every registration with what the module resolves it to, one line per item, tab-separated.
std::string dumpDescritores(const Module& m) {
    std::string out = "module\t" + m.key() + "\t" + m.unit() + "\n";
    const Summary s = m.summary();
    for (int n : {s.interfaces, s.operations, s.registeredParameters, s.classes, s.elementClasses, s.arrays,
                  s.enumerations, s.enumerationValues, s.arrayItemNames})
        out += std::to_string(n) + " ";
    out += "\n";
    for (const Registration& r : m.registrations()) {
        out += "R\t" + std::to_string(r.what) + "\t" + r.name + "\t" + r.xmlName + "\t" + std::to_string(r.step) + "\n";
        switch (r.what) {
        case Registration::Interface: {
            const InterfaceDesc* i = m.interface(r.name);
            if (!i) break;
            out += "I\t" + i->name + "\t" + espacoDescritor(i->ns) + "\t" + i->actionPattern + "\t" +
                   (i->style == Style::Rpc ? "rpc" : "document") + "\n";
            for (const OperationDesc* o : i->operations) {
                out += "O\t" + o->interfaceName + "\t" + o->name + "\t" + o->returnName + "\t" + tipoDescritor(o->result) +
                       (o->refused ? "\tx" : "") + "\n";
                for (const ParamDesc& p : o->params)
                    out += "P\t" + p.name + "\t" + tipoDescritor(p.type) + "\t" + std::to_string(p.flags) + "\t" +
                           (p.ns ? espacoDescritor(*p.ns) : "-") + "\t" + p.itemName + "\t" + (p.registered ? "r" : "-") +
                           (p.secret ? "s" : "-") + "\n";
            }
            break;
        }
        case Registration::Class:
        case Registration::ElementClass: {
            const TypeDesc* t = m.type(r.name);
            if (!t) break;
            out += "C\t" + t->name + "\t" + t->xmlName + "\t" + espacoDescritor(t->ns) + "\n";
            for (const MemberDesc& f : t->members)
                out += "F\t" + f.name + "\t" + tipoDescritor(f.type) + "\t" + std::to_string(f.flags) + "\t" + f.itemName +
                       (f.secret ? "\ts" : "") + "\n";
            break;
        }
        case Registration::Array: {
            const ArrayDesc* a = m.array(r.name);
            if (!a) break;
            out += "A\t" + a->name + "\t" + a->xmlName + "\t" + espacoDescritor(a->ns) + "\t" + tipoDescritor(a->item) +
                   "\t" + a->itemName + "\n";
            break;
        }
        case Registration::Enumeration: {
            const EnumerationDesc* e = m.enumeration(r.name);
            if (!e) break;
            out += "E\t" + e->name + "\t" + e->xmlName + "\t" + espacoDescritor(e->ns);
            for (const std::string& v : e->values) out += "\t" + v;
            out += "\n";
            break;
        }
        default:
            break;
        }
    }
    return out;
}

std::string sha256Hex(const std::string& texto) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), d);
    std::string hex;
    char b[3];
    for (unsigned char c : d) {
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    return hex;
}

}  // namespace

TEST(SoapDescritores, EachModuleResolvesToTheSetItHadWithItsOwnCopies) {
    struct Caso {
        const Module& modulo;
        const char* digest;
        std::size_t tamanho;
    };
    const Caso casos[] = {
        {orbek::soap::moduloNFe(), "753f51e4d3d3ecd1e2f6b19d7ede2b8b5f63a2d205a3c67e2126cfef9af1d2eb", 103591},
        {orbek::soap::moduloCTe(), "19ade309506b01cd3b23c5f3e0885ab49ffe02349b6e80e90e4f114884383082", 129527},
        {orbek::soap::moduloMDFe(), "576b87234bc26134c97a9b4a5b2b29163c4061e3b1ba8864c29a23fbbad52b15", 51958},
        {orbek::soap::moduloCargas(), "1457779e145353d795a459f414cfdc9d16ff6e827ff71e08c553152aaf5ff0e0", 266644},
    };
    for (const Caso& c : casos) {
        const std::string dump = dumpDescritores(c.modulo);
        const std::string arquivo = ::testing::TempDir() + "descritores_" + c.modulo.key() + ".txt";
        std::ofstream(arquivo, std::ios::binary) << dump;
        EXPECT_EQ(sha256Hex(dump), c.digest) << c.modulo.key() << ": the resolved set changed (dump in " << arquivo << ")";
        EXPECT_EQ(dump.size(), c.tamanho) << c.modulo.key();
    }
}

TEST(SoapDescritores, TheSharedSetHoldsOnlyWhatSeveralModulesNameAndRefusesAnUnknownName) {
    // Every shared entry is named by two modules or more, and every name resolves.
    std::map<std::string, int> usos;
    for (const char* texto : {orbek::soap::kNfeDescriptors, orbek::soap::kCteDescriptors,
                              orbek::soap::kMdfeDescriptors, orbek::soap::kCargoDescriptors}) {
        std::istringstream linhas{std::string(texto)};
        std::string linha;
        while (std::getline(linhas, linha))
            if (linha.starts_with("U\t")) ++usos[linha.substr(2)];
    }
    std::istringstream comuns{std::string(orbek::soap::kSharedDescriptors)};
    std::string linha;
    int entradas = 0;
    while (std::getline(comuns, linha)) {
        if (linha.starts_with("F\t")) continue;
        ++entradas;
        const std::string chave = linha.substr(0, linha.find('\t', 2));
        EXPECT_GE(usos[chave], 2) << chave;
    }
    EXPECT_EQ(static_cast<std::size_t>(entradas), usos.size());
    const std::string posto = orbek::soap::comDescritoresComuns("module\tx\tX\nU\tE\tTipoContaBanco\nL\tA\tB\n");
    EXPECT_TRUE(posto.starts_with("module\tx\tX\nE\tTipoContaBanco\tTipoContaBanco\t")) << posto;
    EXPECT_TRUE(posto.ends_with(",Salario\nL\tA\tB\n")) << posto;
    EXPECT_THROW(orbek::soap::comDescritoresComuns("module\tx\tX\nU\tC\tNaoDeclarada\n"), std::runtime_error);
}
