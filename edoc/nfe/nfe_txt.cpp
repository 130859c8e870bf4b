/*
 * Turns a note's open datasets into text records of "|"-ended fields closed by CR, and checks a
 * whole batch of such records before it is used. The writer goes from header to items to totals,
 * all through one record builder that appends to the returned block's string; codes outside its
 * tables become warnings instead of stopping the note. The reader splits the batch, then tests
 * each record against a layout table, a rank order and the access key of the note it belongs to.
 * Writer and reader share no structure, so a change to a written column list must be repeated in
 * the layout table by hand. Both use the same check digit call, so a key renumbered on one side is
 * accepted on the other.
 */
#include "edoc/nfe/nfe_txt.h"

#include "frame/rotinas.h"
#include "platform/db/field.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace orbek {
namespace {

// The splitter cuts at this constant, but the batch check tests a literal CR, so both have to
// change together.
constexpr char kFimRegistroTXT = '\r';

// Appends one record: identifier, "|", every field followed by "|", CR.
class RegistrosTXT {
public:
    // Keeps a reference to the caller's string, which must outlive the builder. Text appended
    // straight to that string falls in sequence with the builder's own output.
    explicit RegistrosTXT(std::string& Saida) : saida_(Saida) {}
    RegistrosTXT& abre(std::string_view Id) {
        saida_.append(Id);
        saida_.push_back('|');
        return *this;
    }
    RegistrosTXT& campo(std::string_view Valor) {
        saida_.append(Valor);
        saida_.push_back('|');
        return *this;
    }
    // The last field has already written its "|", so a record without fields comes out as "M|" and
    // CR.
    void fecha() { saida_.push_back(kFimRegistroTXT); }

private:
    std::string& saida_;
};

std::string valorTXT(db::DataSet& Dados, std::string_view Coluna) {
    return Dados.FieldByName(Coluna).asString();
}

// The order of the columns is the order of the fields in the record, and their number has to equal
// the count in layoutsTXT for the same identifier.
void registroTXT(RegistrosTXT& R, db::DataSet& Dados, std::string_view Id, std::initializer_list<const char*> Colunas) {
    R.abre(Id);
    for (const char* c : Colunas) R.campo(valorTXT(Dados, c));
    R.fecha();
}

std::string aparadoTXT(std::string_view Texto) { return AparaTexto(Texto); }

// The ICMS fields after the origin, by situation code.
const std::vector<const char*>* camposIcmsTXT(const std::string& Cst) {
    // The lists are static because the caller receives a pointer to one of them. The origin is
    // written before them, so code 00 gives 1 + 5 = 6 fields, the count the layout of N02 expects.
    static const std::vector<const char*> c00{"CST", "modBC", "vBC", "pICMS", "vICMS"};
    static const std::vector<const char*> c10{"CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST",
                                              "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    static const std::vector<const char*> c20{"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
    static const std::vector<const char*> c30{"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    static const std::vector<const char*> c40{"CST"};
    static const std::vector<const char*> c60{"CST", "vBCST", "vICMSST"};
    static const std::vector<const char*> c90{"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST",
                                              "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    // The comparison is exact text, so the caller passes the code already through aparadoTXT. Some
    // codes share a list: 51 is written like 20, 41 and 50 like 40, and 70 like 90. A null result
    // means the code is outside the table.
    if (Cst == "00") return &c00;
    if (Cst == "10") return &c10;
    if (Cst == "20" || Cst == "51") return &c20;
    if (Cst == "30") return &c30;
    if (Cst == "40" || Cst == "41" || Cst == "50") return &c40;
    if (Cst == "60") return &c60;
    if (Cst == "70" || Cst == "90") return &c90;
    return nullptr;
}

// A PIS or COFINS code read as a number (-1 when it is not one).
int codigoContribuicaoTXT(const std::string& Cst) {
    const std::string t = aparadoTXT(Cst);
    // The limit of two characters comes before the conversion, so stoi can neither throw nor
    // overflow. "01" and "1" both give 1, while "123" gives -1, which matches no known code and
    // ends in the warning branch.
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(t);
}

// PIS (Cofins false) or COFINS group of an item: the tag record, then Q07/S07 for code 99.
void grupoContribuicaoTXT(RegistrosTXT& R, db::DataSet& Itens, bool Cofins, const std::string& Nota,
                          std::vector<std::string>& Avisos) {
    // The COFINS code column is spelled CST_CONFINS here and in the field lists below; the name
    // has to match the row source.
    const char* colCst = Cofins ? "CST_CONFINS" : "CST_PIS";
    const std::string cst = valorTXT(Itens, colCst);
    const int codigo = codigoContribuicaoTXT(cst);
    // The tag's suffix comes from the row while the fields come from the code, and the two must
    // agree. Code 01 writes four fields, as Q02 expects; code 99 writes two, as Q05 expects.
    R.abre(std::string(Cofins ? "S" : "Q") + valorTXT(Itens, Cofins ? "TAG_S" : "TAG_Q"));
    auto campos = [&](std::initializer_list<const char*> Colunas) {
        for (const char* c : Colunas) R.campo(valorTXT(Itens, c));
    };
    if (codigo == 1 || codigo == 2) {
        if (Cofins) campos({"CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS"});
        else campos({"CST_PIS", "vBC_PIS", "pPIS", "vPIS"});
    } else if (codigo == 3) {
        if (Cofins) campos({"CST_CONFINS", "qBCProd_COFINS", "vAliqProd_COFINS", "vCOFINS"});
        else campos({"CST_PIS", "qBCProd", "vAliqProd", "vPIS"});
    } else if (codigo == 4 || (codigo >= 6 && codigo <= 9)) {
        campos({colCst});
    } else if (codigo == 99) {
        if (Cofins) campos({"CST_CONFINS", "vCOFINS"});
        else campos({"CST_PIS", "vPIS"});
    } else {
        // Written as the groups of the code alone (the tag the row source gives them), so the
        // record stays readable; the run's message names the note.
        R.campo(cst);
        // The note is still written in full; the warning lets the caller tell the user which note
        // and item to correct.
        Avisos.push_back("Nota " + Nota + ", item " + aparadoTXT(valorTXT(Itens, "nItem")) + ": código " +
                         (Cofins ? "COFINS " : "PIS ") + aparadoTXT(cst) + " fora da tabela.");
    }
    R.fecha();
    // The base and rate of code 99 go in a record of their own, which can start only after the
    // previous one was closed.
    if (codigo == 99) {
        if (Cofins) registroTXT(R, Itens, "S07", {"vBC_COFINS", "pCOFINS"});
        else registroTXT(R, Itens, "Q07", {"vBC_PIS", "pPIS"});
    }
}

bool ipiTributadoTXT(const std::string& Cst) {
    // Compared as text, unlike the PIS and COFINS codes, so a code "0" does not count as "00".
    // These four codes get the value field and the O10 record.
    const std::string t = aparadoTXT(Cst);
    return t == "00" || t == "49" || t == "50" || t == "99";
}

// Writes one item from the current row of Itens without moving it. The reader gives all these
// records one shared rank, so it does not notice a changed order inside an item; the sequence is
// kept here alone.
void itemTXT(RegistrosTXT& R, db::DataSet& Itens, const std::string& Nota, std::vector<std::string>& Avisos) {
    registroTXT(R, Itens, "H", {"nItem", "infAdProd"});
    registroTXT(R, Itens, "I", {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom",
                                "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
    R.abre("M").fecha();
    R.abre("N").fecha();
    const std::string cst = aparadoTXT(valorTXT(Itens, "CST"));
    // As with the contributions, the row gives the tag's suffix and the code gives the fields. An
    // unknown code yields origin and code, two fields.
    R.abre("N" + valorTXT(Itens, "TAG_N")).campo(valorTXT(Itens, "orig"));
    if (const auto* campos = camposIcmsTXT(cst)) {
        for (const char* c : *campos) R.campo(valorTXT(Itens, c));
    } else {
        R.campo(cst);  // as the groups of the code alone; the run's message names the note
        Avisos.push_back("Nota " + Nota + ", item " + aparadoTXT(valorTXT(Itens, "nItem")) + ": código ICMS " + cst +
                         " fora da tabela.");
    }
    R.fecha();
    // The row source decides whether the IPI group exists; with any value other than SIM the item
    // goes straight to the PIS group.
    if (aparadoTXT(valorTXT(Itens, "CRIA_TAG_O")) == "SIM") {
        registroTXT(R, Itens, "O", {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
        const std::string cstIpi = valorTXT(Itens, "CST_IPI");
        const bool tributado = ipiTributadoTXT(cstIpi);
        // A taxed code writes code and value, the two fields of O07; another code writes the code
        // alone, the one field of O08. The suffix column has to follow the same division.
        R.abre("O" + valorTXT(Itens, "TAG_O07_O08")).campo(cstIpi);
        if (tributado) R.campo(valorTXT(Itens, "vIPI"));
        R.fecha();
        if (tributado) registroTXT(R, Itens, "O10", {"vBCIPI", "pIPI"});
    }
    R.abre("Q").fecha();
    grupoContribuicaoTXT(R, Itens, false, Nota, Avisos);
    if (codigoContribuicaoTXT(valorTXT(Itens, "CST_PIS")) != 7) {
        registroTXT(R, Itens, "R", {"vPIS"});
        registroTXT(R, Itens, "R02", {"vBC_PIS", "pPIS"});
    }
    R.abre("S").fecha();
    grupoContribuicaoTXT(R, Itens, true, Nota, Avisos);
}

} // namespace

// Nota and Itens are dereferenced without a test and must be given; Referencias and Titulos may be
// null. Nota is read at its current row, while the other datasets are rewound and walked to the
// end, which leaves their cursors moved.
BlocoNotaTXT escreveNotaTXT(const FontesNotaTXT& F) {
    BlocoNotaTXT bloco;
    // An alias of the returned text, shared with the builder, so the direct appends further down
    // land between its records.
    std::string& s = bloco.texto;
    s.reserve(4096);
    RegistrosTXT R(s);
    db::DataSet& n = *F.Nota;
    const std::string nota = std::to_string(F.Numero);
    const bool faturamento = F.tpnf == "F";
    // The key carries the number the note is written with (a numbered run's, not the note's own).
    const std::string id = valorTXT(n, "id");
    // 47 characters are "NFe" plus the 44 of the key. With any other length the key stays empty,
    // and both the id and the check digit are written as the row has them.
    const std::string chave = id.size() == 47 ? chaveComNumeroTXT(id.substr(3), F.Numero) : std::string();
    R.abre("A").campo(valorTXT(n, "versao")).campo(chave.empty() ? id : "NFe" + chave).fecha();
    R.abre("B");
    for (const char* c : {"cUF", "cNF", "natOp", "indPag", "mod", "serie"}) R.campo(valorTXT(n, c));
    R.campo(nota);
    // A new number changes the key's check digit, so cDV is taken from position 43 of the
    // rewritten key; the row's old digit would be refused by the batch check. strcmp is needed
    // because the names are plain char pointers.
    for (const char* c : {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc"})
        R.campo(chave.empty() || std::strcmp(c, "cDV") != 0 ? valorTXT(n, c) : chave.substr(43));
    R.fecha();
    if (F.Referencias) {
        // A reference with an access key becomes B13; one without it is described by its separate
        // fields in B14.
        for (F.Referencias->First(); !F.Referencias->Eof(); F.Referencias->Next()) {
            if (!aparadoTXT(valorTXT(*F.Referencias, "refNFe")).empty())
                registroTXT(R, *F.Referencias, "B13", {"refNFe"});
            else
                registroTXT(R, *F.Referencias, "B14", {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"});
        }
    }
    registroTXT(R, n, "C", {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    registroTXT(R, n, "C02", {"CNPJ"});
    registroTXT(R, n, "C05", {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    registroTXT(R, n, "E", {"xNomedest", "IEdest", "ISUF"});
    // The row chooses between the two tax id records: the reader allows up to 14 digits in E02 and
    // up to 11 in E03.
    registroTXT(R, n, "E" + aparadoTXT(valorTXT(n, "TAG_E02_03")), {"CNPJdest"});
    registroTXT(R, n, "E05", {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest",
                              "CEPdest", "cPaisdest", "xPaisdest", "fonedest"});
    if (faturamento && !aparadoTXT(valorTXT(n, "SEQUENCIAL_LOCAL_ENTREGA")).empty())
        registroTXT(R, n, "G", {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});
    for (F.Itens->First(); !F.Itens->Eof(); F.Itens->Next()) itemTXT(R, *F.Itens, nota, bloco.avisos);
    R.abre("W").fecha();
    registroTXT(R, n, "W02", {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII",
                              "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"});
    registroTXT(R, n, "X", {"modFrete"});
    const std::string ieTrans = valorTXT(n, "IE_TRANS");
    // An exempt carrier's ISENTO is replaced by a single blank, the form in which the row sources
    // give an empty value.
    R.abre("X03").campo(valorTXT(n, "xNome_TRANS")).campo(aparadoTXT(ieTrans) == "ISENTO" ? " " : ieTrans);
    for (const char* c : {"xEnder_TRANS", "UF_TRANS", "xMun_TRANS"}) R.campo(valorTXT(n, c));
    R.fecha();
    // No identifier is written before this value, so the column must bring it along, in the form
    // "X04|" and the number. The reader knows X04 with 14 digits and X05 with up to 11 characters.
    // The "|" and the CR are added here.
    s.append(valorTXT(n, "CPF_CNPJ_TRANS"));
    s.push_back('|');
    R.fecha();
    registroTXT(R, n, "X18", {"placa", "UF_placa", "RNTC"});
    registroTXT(R, n, "X26", {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (faturamento) registroTXT(R, n, "X33", {"nLacre"});
    if (faturamento || F.tpnf == "A") {
        R.abre("Y").fecha();
        // The comma expression rewinds the titles before testing for the end, so the record below
        // reads its totals from the first title. Without titles Y02 is still written, with four
        // empty fields.
        bool primeiro = F.Titulos && (F.Titulos->First(), !F.Titulos->Eof());
        R.abre("Y02");
        for (const char* c : {"NFAT", "VORIG", "VDESC", "VLIQ"}) R.campo(primeiro ? valorTXT(*F.Titulos, c) : std::string());
        R.fecha();
        // Rewinds again, so the first title, already used for the totals, also gets its own Y07.
        if (F.Titulos)
            for (F.Titulos->First(); !F.Titulos->Eof(); F.Titulos->Next())
                registroTXT(R, *F.Titulos, "Y07", {"NDUP", "DVENC", "VDUP"});
    }
    // The observation joins infCpl in the same field with nothing between them; a separator has to
    // come in with the text.
    R.abre("Z").campo(valorTXT(n, "infAdFisco")).campo(valorTXT(n, "infCpl") + F.Observacao).fecha();
    // Done once over the finished block, which also covers the values appended directly. The
    // warnings are kept apart and retain their accents.
    s = RetiraAcentos(s);
    return bloco;
}

// Three notes give "NOTA FISCAL|3|" and CR. The number must equal the count of A records that
// follow, or the batch is refused.
std::string cabecalhoLoteTXT(std::size_t Notas) {
    return "NOTA FISCAL|" + std::to_string(Notas) + "|" + std::string(1, kFimRegistroTXT);
}

// ---- The strict reader ----

std::vector<std::vector<std::string>> registrosLoteNFeTXT(std::string_view Texto) {
    std::vector<std::vector<std::string>> registros;
    std::size_t inicio = 0;
    while (inicio < Texto.size()) {
        std::size_t fim = Texto.find(kFimRegistroTXT, inicio);
        // Text after the last CR still becomes a record here; conferirLoteNFeTXT is what insists
        // on the final CR. Two CRs in a row give a record with no fields at all.
        if (fim == std::string_view::npos) fim = Texto.size();
        std::vector<std::string> campos;
        std::string_view linha = Texto.substr(inicio, fim - inicio);
        std::size_t p = 0;
        // A "|" ends a field, so nothing is added after the last one: "C02|123|" gives two
        // entries, and "X33||" gives X33 and one empty field. Text left without a closing "|" is
        // kept as a field.
        while (p <= linha.size()) {
            const std::size_t q = linha.find('|', p);
            if (q == std::string_view::npos) {
                if (p < linha.size()) campos.emplace_back(linha.substr(p));
                break;
            }
            campos.emplace_back(linha.substr(p, q - p));
            p = q + 1;
        }
        registros.push_back(std::move(campos));
        inicio = fim + 1;
    }
    return registros;
}

namespace {

struct RegraCampoTXT {
    int posicao;       // 1-based, after the identifier
    const char* tipo;  // "D" digits, "N" decimal with a dot, "T" text, "DT" date
    // For "D" and "T" both limits are lengths. For "N" and "DT" min only says whether the value
    // may be empty (0) or not, and for "N" max is the number of decimals.
    int min;
    int max;
};
struct LayoutRegistroTXT {
    const char* id;
    // The exact number of fields after the identifier. No rule may have a position above it,
    // because the check indexes the record by position once this count has matched.
    int campos;
    std::vector<RegraCampoTXT> regras;
};

const std::vector<LayoutRegistroTXT>& layoutsTXT() {
    static const std::vector<LayoutRegistroTXT> l{
        {"A", 2, {{1, "T", 1, 4}, {2, "T", 47, 47}}},
        {"B", 18, {{1, "D", 2, 2}, {2, "D", 8, 9}, {3, "T", 1, 60}, {4, "D", 1, 1}, {5, "D", 2, 2}, {6, "D", 1, 3},
                   {7, "D", 1, 9}, {8, "DT", 10, 10}, {9, "DT", 10, 10}, {10, "D", 1, 1}, {11, "D", 7, 7},
                   {14, "D", 1, 1}, {15, "D", 1, 1}}},
        {"B13", 1, {{1, "D", 44, 44}}},
        {"B14", 6, {{1, "D", 2, 2}, {2, "D", 4, 4}, {3, "D", 14, 14}, {5, "D", 1, 3}, {6, "D", 1, 9}}},
        {"C", 6, {{1, "T", 2, 60}, {2, "T", 0, 60}, {3, "T", 0, 14}}},
        {"C02", 1, {{1, "D", 14, 14}}},
        {"C05", 11, {{1, "T", 1, 60}, {2, "T", 1, 60}, {4, "T", 1, 60}, {5, "D", 7, 7}, {6, "T", 1, 60}, {7, "T", 2, 2},
                     {8, "D", 8, 8}, {9, "D", 4, 4}}},
        {"E", 3, {{1, "T", 2, 60}, {2, "T", 0, 14}, {3, "T", 0, 9}}},
        {"E02", 1, {{1, "D", 0, 14}}},
        {"E03", 1, {{1, "D", 0, 11}}},
        {"E05", 11, {{1, "T", 1, 60}, {2, "T", 1, 60}, {5, "D", 7, 7}, {6, "T", 1, 60}, {7, "T", 2, 2}}},
        {"G", 8, {{1, "D", 0, 14}, {6, "D", 7, 7}, {8, "T", 2, 2}}},
        {"H", 2, {{1, "D", 1, 3}, {2, "T", 0, 500}}},
        {"I", 18, {{1, "T", 1, 60}, {3, "T", 1, 120}, {4, "D", 2, 8}, {7, "D", 4, 4}, {8, "T", 1, 6}, {9, "N", 0, 4},
                   {10, "N", 0, 4}, {11, "N", 0, 2}, {13, "T", 1, 6}, {14, "N", 0, 4}, {15, "N", 0, 4}}},
        {"M", 0, {}}, {"N", 0, {}},
        {"N02", 6, {{1, "D", 1, 1}, {2, "D", 2, 2}, {4, "N", 0, 2}, {5, "N", 0, 2}, {6, "N", 0, 2}}},
        {"N03", 12, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N04", 7, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N05", 8, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N06", 2, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N07", 7, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N08", 4, {{1, "D", 1, 1}, {2, "D", 2, 2}, {3, "N", 0, 2}, {4, "N", 0, 2}}},
        {"N09", 13, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"N10", 13, {{1, "D", 1, 1}, {2, "D", 2, 2}}},
        {"O", 5, {{5, "D", 3, 3}}},
        {"O07", 2, {{1, "D", 2, 2}}},
        {"O08", 1, {{1, "D", 2, 2}}},
        {"O10", 2, {}},
        {"Q", 0, {}},
        {"Q02", 4, {{1, "D", 2, 2}}}, {"Q03", 4, {{1, "D", 2, 2}}}, {"Q04", 1, {{1, "D", 2, 2}}}, {"Q05", 2, {{1, "D", 2, 2}}},
        {"Q07", 2, {}}, {"R", 1, {}}, {"R02", 2, {}},
        {"S", 0, {}},
        {"S02", 4, {{1, "D", 2, 2}}}, {"S03", 4, {{1, "D", 2, 2}}}, {"S04", 1, {{1, "D", 2, 2}}}, {"S05", 2, {{1, "D", 2, 2}}},
        {"S07", 2, {}},
        {"W", 0, {}},
        {"W02", 14, {{1, "N", 2, 2}, {2, "N", 2, 2}, {5, "N", 2, 2}, {14, "N", 2, 2}}},
        {"X", 1, {{1, "D", 1, 1}}},
        {"X03", 5, {}},
        {"X04", 1, {{1, "D", 14, 14}}},
        {"X05", 1, {{1, "T", 0, 11}}},
        {"X18", 3, {{1, "T", 0, 8}, {2, "T", 0, 2}}},
        {"X26", 6, {}},
        {"X33", 1, {}},
        {"Y", 0, {}},
        {"Y02", 4, {}},
        {"Y07", 3, {{2, "DT", 10, 10}, {3, "N", 2, 2}}},
        {"Z", 2, {{1, "T", 0, 256}, {2, "T", 0, 5000}}},
    };
    return l;
}

const LayoutRegistroTXT* layoutTXT(std::string_view Id) {
    for (const auto& l : layoutsTXT())
        if (Id == l.id) return &l;
    return nullptr;
}

bool digitosTXT(std::string_view v) {
    // True for an empty text too, so callers that need at least one digit test for emptiness
    // themselves.
    return std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why a value breaks its rule (a single blank is the row sources' empty value).
std::optional<std::string> recusaCampoTXT(const RegraCampoTXT& Regra, std::string_view Valor) {
    // Just one blank counts as empty; two blanks are a text of length 2.
    const std::string_view v = (Valor == " ") ? std::string_view() : Valor;
    const std::size_t n = utf8::comprimento(v);
    const std::string tipo = Regra.tipo;
    if (tipo == "T") {
        if (static_cast<int>(n) < Regra.min || static_cast<int>(n) > Regra.max)
            return "tamanho " + std::to_string(n) + " fora de " + std::to_string(Regra.min) + ".." + std::to_string(Regra.max);
        return std::nullopt;
    }
    // From here on the value is a number or a date, and emptiness is settled before their formats
    // are tested.
    if (v.empty()) return Regra.min == 0 ? std::nullopt : std::optional<std::string>("vazio");
    if (tipo == "D") {
        if (!digitosTXT(v)) return std::string("não é só de dígitos");
        if (static_cast<int>(n) < Regra.min || static_cast<int>(n) > Regra.max) return "com " + std::to_string(n) + " dígitos";
        return std::nullopt;
    }
    if (tipo == "DT") {
        // The length is tested first, which keeps the fixed positions inside the text. The shape
        // alone is judged, not whether month and day exist in the calendar.
        if (v.size() != 10 || v[4] != '-' || v[7] != '-' || !digitosTXT(v.substr(0, 4)) || !digitosTXT(v.substr(5, 2)) ||
            !digitosTXT(v.substr(8, 2)))
            return std::string("não é data AAAA-MM-DD");
        return std::nullopt;
    }
    // "N": optional minus, digits, a dot and exactly max decimals (max 0: any decimals).
    std::string_view t = v;
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    // "-12.50" loses its minus, has its dot at 2 and so 5 - 2 - 1 = 2 decimals. "12" and ".50" are
    // refused, since a dot with something before it is required; "1.2.3" fails because the part
    // after the first dot is not all digits.
    const std::size_t ponto = t.find('.');
    if (ponto == std::string_view::npos || ponto == 0 || !digitosTXT(t.substr(0, ponto)) || !digitosTXT(t.substr(ponto + 1)))
        return std::string("não é número com ponto decimal");
    const int casas = static_cast<int>(t.size() - ponto - 1);
    if (Regra.max > 0 && casas != Regra.max) return "com " + std::to_string(casas) + " casas decimais";
    return std::nullopt;
}

bool chaveValidaTXT(std::string_view Chave) {
    if (Chave.size() != 44 || !digitosTXT(Chave)) return false;
    // The digit is recalculated from the first 43 characters with the same arguments
    // chaveComNumeroTXT uses.
    return Modulo11(Chave.substr(0, 43), 9, false) == std::string(1, Chave[43]);
}

// Order of the records of a note: each identifier's rank; item records share the rank of H.
int ordemRegistroTXT(std::string_view Id) {
    // Alternatives share a rank: B13 with B14, E02 with E03, X04 with X05. An identifier missing
    // from this function falls to the item rank, so a new record outside the items needs an entry
    // here as well as a layout.
    static const std::array<std::pair<const char*, int>, 20> ordem{{
        {"A", 1}, {"B", 2}, {"B13", 3}, {"B14", 3}, {"C", 4}, {"C02", 5}, {"C05", 6}, {"E", 7}, {"E02", 8}, {"E03", 8},
        {"E05", 9}, {"G", 10}, {"W", 12}, {"W02", 13}, {"X", 14}, {"X03", 15}, {"X04", 16}, {"X05", 16}, {"X18", 17}, {"X26", 18}}};
    for (const auto& [id, r] : ordem)
        if (Id == id) return r;
    if (Id == "X33") return 19;
    if (Id == "Y") return 20;
    if (Id == "Y02") return 21;
    if (Id == "Y07") return 22;
    if (Id == "Z") return 23;
    return 11;  // item records
}

} // namespace

std::string chaveComNumeroTXT(std::string_view Chave, long long Numero) {
    // A key or number that does not fit is returned as it came. The upper limit also guarantees at
    // most nine digits, so the zero padding below cannot go negative.
    if (Chave.size() != 44 || !digitosTXT(Chave) || Numero < 0 || Numero > 999999999) return std::string(Chave);
    std::string n = std::to_string(Numero);
    // The number fills positions 25 to 33, so 123 becomes "000000123". The nine characters after
    // it are kept and the old check digit is dropped, leaving 43 characters.
    std::string r = std::string(Chave.substr(0, 25)) + std::string(9 - n.size(), '0') + n + std::string(Chave.substr(34, 9));
    // The numeric code may not be the note's number: then the next code is drawn.
    if (std::stoll(r.substr(35, 8)) == Numero) {
        // Number 123 with code 00000123 gets 00000124. The remainder keeps eight digits: 99999999
        // wraps to 00000000. This must happen before the check digit is calculated, as that covers
        // the code.
        const std::string c = std::to_string((Numero + 1) % 100000000);
        r = r.substr(0, 35) + std::string(8 - c.size(), '0') + c;
    }
    return r + Modulo11(r, 9, false);
}

// Returns the first problem found, or nothing when the batch is accepted. Checks run from bytes to
// header to records, and later ones rely on what the earlier ones have established.
std::optional<std::string> conferirLoteNFeTXT(std::string_view Texto) {
    if (Texto.find('\n') != std::string_view::npos) return std::string("o lote tem LF: os registros terminam só com CR");
    // Read as unsigned so that the bytes of accented UTF-8 letters, above 127, are not taken for
    // negative control values.
    for (unsigned char c : Texto)
        if ((c < 32 && c != '\r') || c == 127) return "caractere de controle " + std::to_string(c) + " no lote";
    if (Texto.empty() || Texto.back() != '\r') return std::string("o último registro não termina com CR");
    const auto registros = registrosLoteNFeTXT(Texto);
    // At most nine digits, so the conversion below cannot overflow; the separate empty test is
    // needed because digitosTXT accepts an empty text.
    if (registros.empty() || registros[0].size() != 2 || registros[0][0] != "NOTA FISCAL" || !digitosTXT(registros[0][1]) ||
        registros[0][1].empty() || registros[0][1].size() > 9)
        return std::string("cabeçalho \"NOTA FISCAL|n|\" ausente");
    const std::size_t esperadas = std::stoul(registros[0][1]);
    std::size_t notas = 0;
    // State carried from record to record: the rank last seen, whether a note is open between its
    // A and its Z, and the open note's 44-digit key.
    int rank = 0;
    bool dentro = false;
    std::string chave;
    for (std::size_t i = 1; i < registros.size(); ++i) {
        const auto& r = registros[i];
        const std::string onde = "registro " + std::to_string(i + 1) + " (" + (r.empty() ? std::string() : r[0]) + ")";
        if (r.empty()) return onde + ": vazio";
        const LayoutRegistroTXT* l = layoutTXT(r[0]);
        if (!l) return onde + ": identificador desconhecido";
        // Has to come before the rules, which index the fields by position without a bounds test.
        if (static_cast<int>(r.size()) - 1 != l->campos)
            return onde + ": " + std::to_string(r.size() - 1) + " campos, esperados " + std::to_string(l->campos);
        for (const auto& regra : l->regras)
            if (auto m = recusaCampoTXT(regra, r[static_cast<std::size_t>(regra.posicao)]))
                return onde + ", campo " + std::to_string(regra.posicao) + " \"" + r[static_cast<std::size_t>(regra.posicao)] + "\": " + *m;
        const int ordem = ordemRegistroTXT(r[0]);
        if (r[0] == "A") {
            if (dentro) return onde + ": nota anterior sem registro Z";
            dentro = true;
            ++notas;
            // The rank restarts with each note. The jump to the next record skips the order test,
            // which would otherwise refuse an A (1) after the previous note's Z (23).
            rank = 1;
            if (r[2].rfind("NFe", 0) != 0 || !chaveValidaTXT(std::string_view(r[2]).substr(3)))
                return onde + ": chave de acesso inválida \"" + r[2] + "\"";
            chave = r[2].substr(3);
            continue;
        }
        if (!dentro) return onde + ": fora de uma nota";
        // Equal ranks pass, so references, items and Y07 can repeat. Gaps pass too, which lets an
        // optional record such as G be absent; C (4) after C02 (5) is refused.
        if (ordem < rank && !(ordem == 11 && rank == 11)) return onde + ": fora de ordem";
        if (ordem == 11 && rank > 11) return onde + ": item depois dos totais";
        rank = ordem;
        if (r[0] == "B") {
            if (r[14] != chave.substr(43, 1)) return onde + ": cDV " + r[14] + " não é o dígito da chave";
            // The number is padded to nine digits before the comparison: "123" must match
            // "000000123" at position 25 of the key. The size test comes before the padding so
            // that the subtraction cannot wrap.
            if (r[7].empty() || !digitosTXT(r[7]) || r[7].size() > 9 || std::string(9 - r[7].size(), '0') + r[7] != chave.substr(25, 9))
                return onde + ": nNF " + r[7] + " não é o número da chave";
            // The same rule chaveComNumeroTXT applies when it draws the next code.
            if (std::stoll(chave.substr(35, 8)) == std::stoll(r[7])) return onde + ": o código numérico da chave é o número da nota";
            if (r[1] != chave.substr(0, 2)) return onde + ": cUF não é o da chave";
        }
        if (r[0] == "B13" && !chaveValidaTXT(r[1])) return onde + ": chave referenciada inválida";
        // The issuer's CNPJ occupies positions 6 to 19 of the key.
        if (r[0] == "C02" && r[1] != chave.substr(6, 14)) return onde + ": CNPJ do emitente não é o da chave";
        // A record after this one is refused until another A opens a note.
        if (r[0] == "Z") dentro = false;
    }
    if (dentro) return std::string("a última nota não termina com o registro Z");
    // Catches a batch with whole notes lost or added, which the checks inside a note cannot see.
    if (notas != esperadas)
        return "o cabeçalho conta " + std::to_string(esperadas) + " nota(s) e o lote tem " + std::to_string(notas);
    return std::nullopt;
}

} // namespace orbek
