// The statements of the NF-e TXT run, each held to the digest and size it had when the file that
// builds them was one unit: they are assembled from shared fragments spread over several files,
// and a fragment read before it is built, or moved with a character more or less, shows here.
#include "edoc/nfe/nfe_txt_sql.h"

#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <cstdio>
#include <string>

using namespace orbek;

namespace {

// Gives the digest as 64 lowercase hex characters, two for each of its 32 bytes. The expected
// values are compared as text, so they have to be in lowercase too.
std::string sha256HexConsultaTXT(const std::string& Texto) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(Texto.data()), Texto.size(), d);
    std::string hex;
    // Room for two hex digits and the terminator that snprintf adds.
    char b[3];
    for (unsigned char c : d) {
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    return hex;
}

// One expected statement. A null digest means that the kind must have no statement for that field,
// and the size is then not looked at.
struct ConsultaEsperadaTXT {
    const char* nome;  // kind/field, or the shared query's name
    const char* digest;
    // Length in bytes. The digest only tells that a text changed; the size also shows by how much
    // it grew or shrank.
    std::size_t tamanho;
};

// The statement a kind gives for a field; null when the kind or the field has none.
const char* consultaDoTipoTXT(const std::string& Tipo, const std::string& Campo) {
    const ConsultasTipoNFeTXT* c = consultasTipoNFeTXT(Tipo);
    if (!c) return nullptr;
    // Any name other than these three falls through to referencias, so the field names in the
    // table must be spelled exactly.
    if (Campo == "lista") return c->lista;
    if (Campo == "nota") return c->nota;
    if (Campo == "itens") return c->itens;
    return c->referencias;
}

}  // namespace

// A deliberate change to a statement needs its digest and its size updated together here, in every
// row that carries that text.
TEST(NFeTXTConsultas, EveryStatementIsTheTextItWasBeforeTheFragmentsMoved) {
    // Some rows repeat a digest because kinds share a text: F and A have the same lista, as do FE,
    // ES and EC; A and DE have the same itens, as do ES and EC. One edit to such a text makes
    // several rows fail.
    const ConsultaEsperadaTXT casos[] = {
        {"F/lista", "22529a990436d8a181d82590347ea6c15fb39975ae54832428b6e97744be41aa", 532},
        {"F/nota", "0ec120a94f182bf66a42ced92d3c3219ee46b1f14f0790121cc997f12093befe", 16491},
        {"F/itens", "be573abfde13592680a78aabbaf7d8410632aa23163be22697bc1581e6ad3164", 7361},
        {"F/referencias", nullptr, 0},
        {"FE/lista", "59a19f67f93b659b3f5334a15a66a2a47d9d0a9ef4cfa458a602f72b0970f91a", 629},
        {"FE/nota", "ca553f298816df4c184a560a995b3e24add91feb4e4f2bc274628a16e7252fe5", 16232},
        {"FE/itens", "7c9f43654f57d2623b903a2f3ff3b37f6f73fcdf44a4dc5f5f2029df848d18b1", 6568},
        {"FE/referencias", nullptr, 0},
        {"A/lista", "22529a990436d8a181d82590347ea6c15fb39975ae54832428b6e97744be41aa", 532},
        {"A/nota", "fbf622d9d688d06fa8475f5841b45c175c5d02a537209ae368376d152cfa73b5", 12821},
        {"A/itens", "21ed7b208f6094cd6511f2d1cbc853b0f3a0593cfba148581e525e04682e4226", 6258},
        {"A/referencias", "3e51b8e1eb9c517fe11fb759e115bddb81cb7bbecaccef5ed4160ee9226941ac", 2179},
        {"DE/lista", "eaa28bf4b4c2a23ac7b9388b6e6303b164d632da77b3dd07cf7009e06282a3f2", 544},
        {"DE/nota", "bb5813ee8c493f2045ac4bd54ac1be202d2a8114a3051e45d6ba43ccceddf6bb", 10870},
        {"DE/itens", "21ed7b208f6094cd6511f2d1cbc853b0f3a0593cfba148581e525e04682e4226", 6258},
        {"DE/referencias", "b81aa65702e8c5ebac36855745776be777cfe35a1f81c6442a3526095886902b", 1052},
        {"DS/lista", "be16d4a980c73c0eaee57b4b272b5005b54e893bf8782b38121ca197234f38ff", 647},
        {"DS/nota", "46b6e271cef09c9251c02f2e79a018d90b10c2144656477be9819447071019ce", 10784},
        {"DS/itens", "01fd80717a1fa21e60a82af225b51a3fa0a89caefbe20d485d36c0e6dea6546a", 6424},
        {"DS/referencias", "a806fde327c70e34cd6ca3d81c6584155acb002a678fe2b0b9d0974d4d8eb7cc", 1253},
        {"ES/lista", "59a19f67f93b659b3f5334a15a66a2a47d9d0a9ef4cfa458a602f72b0970f91a", 629},
        {"ES/nota", "c3ef1226ac2bdc4cbb924fa9f8546d9cb94fc66dfdb25ad7d0707b38bde05630", 11570},
        {"ES/itens", "8dda0167bdca8af684b669c7b3673e95b3d9080ec31f28de8dbca002792bdc4b", 6442},
        {"ES/referencias", nullptr, 0},
        {"EC/lista", "59a19f67f93b659b3f5334a15a66a2a47d9d0a9ef4cfa458a602f72b0970f91a", 629},
        {"EC/nota", "6f5030d68616f1a2e382b88a665d4eb641d09a8aff7ff8db26cf538fa9203881", 11640},
        {"EC/itens", "8dda0167bdca8af684b669c7b3673e95b3d9080ec31f28de8dbca002792bdc4b", 6442},
        {"EC/referencias", nullptr, 0},
        {"InfCpl", "3eff9109d3d8313821e40f8723c6f6004a1fb9a289d605be681002d3e33b298a", 5164},
        {"TotalNFP", "577d4e66edc366daa1d74bdd36661bb828efcb0a5c034d14f04934c0ea30ee5d", 657},
        {"NPR", "e03c8690b73411ddece782eb3ef6ceea5f37a5ae6228dad56bc2c5d194e29cc9", 328},
        {"Titulo", "86123fe38f288e90895889c77507f25bd47a332740a2018a37682e530250f240", 2307},
    };
    for (const ConsultaEsperadaTXT& c : casos) {
        const std::string nome = c.nome;
        const char* texto = nullptr;
        // The four shared statements have names without a slash and must be matched first, as the
        // last branch splits the name at its slash.
        if (nome == "InfCpl") texto = kSqlInfCplNFeTXT;
        else if (nome == "TotalNFP") texto = kSqlTotalNFPNFeTXT;
        else if (nome == "NPR") texto = kSqlNPRNFeTXT;
        else if (nome == "Titulo") texto = kSqlTituloNFeTXT;
        else {
            // "FE/nota" has its slash at position 2, which gives kind "FE" and field "nota".
            const auto barra = nome.find('/');
            texto = consultaDoTipoTXT(nome.substr(0, barra), nome.substr(barra + 1));
        }
        // Must leave the loop here, since building a string from a null pointer further down is
        // undefined.
        if (!c.digest) {
            EXPECT_EQ(texto, nullptr) << nome;
            continue;
        }
        // Stops the test for the same reason, whereas the two comparisons below let the loop go
        // on, so one run reports every statement that changed.
        ASSERT_NE(texto, nullptr) << nome;
        const std::string s = texto;
        EXPECT_EQ(sha256HexConsultaTXT(s), c.digest) << nome << ": the statement's text changed";
        EXPECT_EQ(s.size(), c.tamanho) << nome;
    }
}

// A kind is matched whole and by case: "f" is not "F", "FEX" is not "FE", and "D" does not stand
// for "DE" or "DS".
TEST(NFeTXTConsultas, AKindTheRunDoesNotWriteHasNoStatements) {
    for (const char* tipo : {"", "f", "X", "FEX", "D"}) EXPECT_EQ(consultasTipoNFeTXT(tipo), nullptr) << tipo;
    // The same kind gives the same statements on every call (the texts are built once).
    EXPECT_EQ(consultasTipoNFeTXT("F"), consultasTipoNFeTXT("F"));
    // Both sides are char pointers, so this compares addresses and not contents: the text must
    // stay in one place, and callers may keep the pointer between calls.
    EXPECT_EQ(consultasTipoNFeTXT("A")->nota, consultasTipoNFeTXT("A")->nota);
}
