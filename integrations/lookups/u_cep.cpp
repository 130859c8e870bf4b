/*
 * Finds postal codes through a SOAP service and records the chosen one, with its city, in the
 * finance tables. Localizar fills the in-memory table CDS, which the grid shows through
 * DataSource1; on OK, Pesquisa takes the code of the current row and hands it to Consulta.
 * Consulta asks the service again by that code, because the grid's rows do not carry the
 * municipality code, then fills Dados and calls SincronizaTabelas. Dados is the shared result, and
 * it is complete when Consulta returns 0.
 */
#include "integrations/lookups/u_cep.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "frame/u_orbek.h"
#include "integrations/lookups/consulta_cadastro.h"
#include "integrations/lookups/ws_cep.h"
#include "platform/db/data_source.h"
#include "platform/db/db.h"
#include "platform/db/mem_table.h"
#include "platform/db/transacao.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace orbek {

namespace {

// Checks the exact length in bytes as well as the digits, so an empty text fails for the lengths
// used here. The unsigned char parameter matters: isdigit is undefined for negative values, which
// accented bytes can give as plain char.
bool soDigitos(const std::string& t, std::size_t tamanho) {
    return t.size() == tamanho && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The service's key and the session's identification, the first and last arguments of both queries.
struct CredenciaisCEP {
    ConfiguracaoCEP config;
    std::string sessao;
};

CredenciaisCEP credenciaisCep() {
    CredenciaisCEP c{ConfiguracaoServicoCEP(), {}};
    IdentificacaoSessao(c.sessao);
    return c;
}

ui::Edit* editMaiusculasCep(QWidget* pai, const char* nome, QHBoxLayout* linha, const char* rotulo, int largura) {
    auto* l = new ui::Label(pai, QStringLiteral("L") + QString::fromLatin1(nome), ui::u(rotulo));
    auto* e = new ui::Edit(pai, QString::fromLatin1(nome));
    e->setUpperCase(true);
    e->setMinimumWidth(largura);
    linha->addWidget(l);
    // Boxes wider than 60 share the spare width of the row; the state's box, 36 wide, keeps its
    // size.
    linha->addWidget(e, largura > 60 ? 1 : 0);
    return e;
}

} // namespace

TF_CEP::TF_CEP(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_CEP"));
    setCaption(ui::u("Pesquisa CEP"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(760, 420);

    // The field names are the ones the grid columns below refer to, and their order is the order
    // of the values in B_LocalizaClick's AppendRecord. Cep has room for nine characters, the form
    // "NNNNN-NNN".
    CDS = new db::MemTable;
    CDS->setName("CDS");
    CDS->addField("Cep", db::FieldType::String, 9);
    CDS->addField("Endereco", db::FieldType::String, 100);
    CDS->addField("Bairro", db::FieldType::String, 100);
    CDS->addField("Municipio", db::FieldType::String, 100);
    CDS->addField("Uf", db::FieldType::String, 2);
    // Created already here, so the table is open, though empty, before the first search.
    CDS->CreateDataSet();
    DataSource1 = new db::DataSource(CDS);

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"));
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), ui::u("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), ui::u("&Cancela"));
    ToolBar1->addSeparator(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), ui::u("&Localizar"));
    formLayout()->addWidget(ToolBar1);

    auto* busca = new ui::Panel(this, QStringLiteral("pnlBusca"));
    auto* linha = new QHBoxLayout(busca);
    edtUf = editMaiusculasCep(busca, "edtUf", linha, "UF", 36);
    edtMunic = editMaiusculasCep(busca, "edtMunic", linha, "Município", 140);
    edtEnd = editMaiusculasCep(busca, "edtEnd", linha, "Endereço", 180);
    edtBairro = editMaiusculasCep(busca, "edtBairro", linha, "Bairro", 120);
    linha->addWidget(new ui::Label(busca, QStringLiteral("LLimite"), ui::u("Limitar ao máximo")));
    spnLimite = new QSpinBox(busca);
    spnLimite->setObjectName(QStringLiteral("spnLimite"));
    // The value is sent to the service as the largest number of results; the range keeps zero and
    // negative limits from being asked for.
    spnLimite->setRange(1, 9999);
    spnLimite->setValue(30);
    linha->addWidget(spnLimite);
    linha->addWidget(new ui::Label(busca, QStringLiteral("LResultados"), ui::u("Resultados")));
    formLayout()->addWidget(busca);

    cxGrid1DBTableView1 = new ui::DBGrid(this, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    // The whole row is the selection, as Pesquisa takes its code from the table's current record.
    cxGrid1DBTableView1->setRowSelect(true);
    cxGrid1DBTableView1->setDataSource(DataSource1);
    cxGrid1DBTableView1->addColumn(QStringLiteral("Cep"), ui::u("CEP"), 80);
    cxGrid1DBTableView1->addColumn(QStringLiteral("Endereco"), ui::u("Endereço"), 240);
    cxGrid1DBTableView1->addColumn(QStringLiteral("Bairro"), ui::u("Bairro"), 150);
    cxGrid1DBTableView1->addColumn(QStringLiteral("Municipio"), ui::u("Município"), 150);
    cxGrid1DBTableView1->addColumn(QStringLiteral("Uf"), ui::u("UF"), 40);
    formLayout()->addWidget(cxGrid1DBTableView1, 1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), ui::u("&Localizar"), QKeySequence(Qt::Key_F3),
                                     ui::handler(this, &TF_CEP::Pesquisar1Click));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), ui::u("OK"), QKeySequence(Qt::Key_Return),
                              ui::handler(this, &TF_CEP::OK1Click));
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), ui::u("Cancela"), QKeySequence(Qt::Key_Escape),
                                   ui::handler(this, &TF_CEP::Cancela1Click));
    cxGrid1DBTableView1->setPopupMenu(PopupMenu1);

    B_OK->OnClick = ui::handler(this, &TF_CEP::B_OKClick);
    B_Cancela->OnClick = ui::handler(this, &TF_CEP::B_CancelaClick);
    B_Localiza->OnClick = ui::handler(this, &TF_CEP::B_LocalizaClick);
    cxGrid1DBTableView1->OnDblClick = ui::handler(this, &TF_CEP::cxGrid1DBTableView1DblClick);
}

TF_CEP::~TF_CEP() {
    // The grid is a child widget, destroyed by the base class after this body has run, so it has
    // to let go of the data source first. DataSource1 goes before CDS because it was built on it.
    cxGrid1DBTableView1->setDataSource(nullptr);
    delete DataSource1;
    delete CDS;
}

// Returns -2 when the dialog is closed without OK, otherwise Consulta's result: 0 found and
// recorded, -1 unknown code, 9 any failure.
int TF_CEP::Pesquisa() {
    if (ShowModal() != ui::mrOk) return -2;
    return Consulta(CDS->FieldByName("Cep").asString());
}

void TF_CEP::B_LocalizaClick(QObject*) {
    const CredenciaisCEP c = credenciaisCep();
    std::vector<net::soap::Argument> args;
    args.push_back({"pHashAut", c.config.Chave});
    args.push_back({"endereco", edtEnd->Text().toStdString()});
    args.push_back({"bairro", edtBairro->Text().toStdString()});
    args.push_back({"nome_munic", edtMunic->Text().toStdString()});
    args.push_back({"uf", edtUf->Text().toStdString()});
    args.push_back({"limit", static_cast<std::int32_t>(spnLimite->value())});
    args.push_back({"pInfo", c.sessao});
    // The answer is complete before the table is touched, so a failed call leaves the previous
    // results in the grid. Unlike in Consulta, the exception goes on to whoever handles the click.
    const auto lista = LeCepStructArray(GetISDMCep(false, c.config.Endereco)->callValue("ConsultaEndereco", args));
    // Keeps the grid from following each row while the table is refilled. Both the normal path and
    // the catch must enable the controls again, or the grid would stay frozen.
    CDS->DisableControls();
    try {
        // Closing and creating the table again discards the rows of the previous search.
        CDS->Close();
        CDS->CreateDataSet();
        for (const TCepStruct& e : lista)
            CDS->AppendRecord({db::Value(FormataCEP(e.cep)), db::Value(e.endereco), db::Value(e.bairro),
                               db::Value(e.nome_munic), db::Value(e.uf)});
        // Puts the first result under the cursor, so OK without a further choice takes that row.
        CDS->First();
    } catch (...) {
        CDS->EnableControls();
        throw;
    }
    CDS->EnableControls();
    cxGrid1DBTableView1->setFocus();
}

void TF_CEP::B_OKClick(QObject*) { setModalResult(ui::mrOk); }
void TF_CEP::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }
// Double click and the menu items press the matching button instead of repeating its work, so a
// change to a button's handler holds for them too.
void TF_CEP::cxGrid1DBTableView1DblClick(QObject*) { B_OK->Click(); }
void TF_CEP::Pesquisar1Click(QObject*) { B_Localiza->Click(); }
void TF_CEP::OK1Click(QObject*) { B_OK->Click(); }
void TF_CEP::Cancela1Click(QObject*) { B_Cancela->Click(); }

// Compares state and name exactly as given. With duplicates the lowest code is returned; 0 means
// no such city, and SincronizaTabelas takes it as the sign to insert one.
double Q_Cidade(const std::string& UF, const std::string& Nome) {
    db::Query q;
    q.SQL().Add("select codigo_cidade from orbek_fin.cidade where uf = :UF::varchar and nome = :NOME::varchar");
    q.SQL().Add(" order by codigo_cidade limit 1");
    q.ParamByName("UF").setAsString(UF);
    q.ParamByName("NOME").setAsString(Nome);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("codigo_cidade").asFloat();
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

int TF_CEP::Consulta(const std::string& pCEP) {
    try {
        // "NNNNN-NNN" goes as its eight digits; any other text unchanged.
        std::string cep = pCEP;
        if (cep.size() == 9 && cep[5] == '-') cep.erase(5, 1);
        // Clears the previous address first, so a code that is not found or a failed call does not
        // leave another code's data in Dados.
        Inicializa();
        const CredenciaisCEP c = credenciaisCep();
        std::vector<net::soap::Argument> args;
        args.push_back({"pHashAut", c.config.Chave});
        args.push_back({"cep", cep});
        args.push_back({"pInfo", c.sessao});
        const auto lista = LeCepStructArray(GetISDMCep(false, c.config.Endereco)->callValue("ConsultaCep", args));
        if (lista.empty()) return -1;
        // Just the first entry is used, even if the service returns several.
        const TCepStruct& e = lista.front();
        Dados.CodigoMunicipio = e.cod_munic;
        // Brings eight plain digits to the hyphenated form that SincronizaTabelas demands and
        // orbek_fin.cep stores: "01310100" becomes "01310-100".
        Dados.CEP = FormataCEP(e.cep);
        Dados.Endereco = e.endereco;
        Dados.UF = e.uf;
        Dados.Municipio = e.nome_munic;
        Dados.Bairro = e.bairro;
        // Dados already holds the address here. If the recording raises, the result is 9 although
        // those fields are filled, so callers must go by the result and not by the fields.
        SincronizaTabelas();
        return 0;
    } catch (...) {
        // The exception's text is dropped, including the messages of SincronizaTabelas; the caller
        // sees just the code.
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    // Checked before anything is written: a key no reader could join on is not stored.
    if (!soDigitos(Dados.CodigoMunicipio, 7))
        throw std::runtime_error("Código IBGE do município inválido: \"" + Dados.CodigoMunicipio + "\".");
    // For "01310-100" the length is 9, the hyphen is at index 5, and "01310" joined with "100"
    // makes eight digits. The length test has to come first: it ends the condition before a
    // shorter text is indexed or cut.
    if (Dados.CEP.size() != 9 || Dados.CEP[5] != '-' || !soDigitos(Dados.CEP.substr(0, 5) + Dados.CEP.substr(6), 8))
        throw std::runtime_error("CEP inválido na resposta: \"" + Dados.CEP + "\".");
    if (Dados.UF.empty() || Dados.Municipio.empty())
        throw std::runtime_error("Resposta sem o município ou a UF do CEP.");
    db::Database* banco = db::findDatabase(db::kDataBaseAlias);
    if (!banco) throw std::runtime_error("Sem conexão com o banco de dados.");
    double idCidade = 0;
    // City and postal code are written in one transaction, since the postal row refers to the
    // city's code, which may have been created just before it.
    db::EmTransacao(*banco, "sincroniza_cep", [&] {
        // The match is by state and name; the IBGE code plays no part in it and is stored just
        // with a new city.
        idCidade = Q_Cidade(Dados.UF, Dados.Municipio);
        if (idCidade == 0) {
            // The new number serves as both codigo_cidade and codigo.
            idCidade = ProximaSequencia("ORBEK_FIN.SQ_CIDADE");
            db::Query ins;
            ins.SQL().Add("insert into orbek_fin.cidade (codigo_cidade, codigo, nome, uf, codigo_municipio_ibge)");
            ins.SQL().Add(" values (:ID, :ID, :NOME::varchar, :UF::varchar, :IBGE::varchar)");
            ins.ParamByName("ID").setAsFloat(idCidade);
            ins.ParamByName("NOME").setAsString(Dados.Municipio);
            ins.ParamByName("UF").setAsString(Dados.UF);
            ins.ParamByName("IBGE").setAsString(Dados.CodigoMunicipio);
            ins.ExecSQL();
        }
        db::Query existe;
        existe.SQL().Add("select 1 from orbek_fin.cep where cep = :CEP::varchar");
        existe.ParamByName("CEP").setAsString(Dados.CEP);
        existe.Open();
        // A postal code already in the table is left as it is: its street, district and city are
        // not updated from the answer.
        if (existe.Eof()) {
            db::Query ins;
            ins.SQL().Add("insert into orbek_fin.cep (cep, logradouro, codigo_cidade, bairro)");
            ins.SQL().Add(" values (:CEP::varchar, :LOGRADOURO::varchar, :ID, :BAIRRO::varchar)");
            ins.ParamByName("CEP").setAsString(Dados.CEP);
            ins.ParamByName("LOGRADOURO").setAsString(Dados.Endereco);
            ins.ParamByName("ID").setAsFloat(idCidade);
            ins.ParamByName("BAIRRO").setAsString(Dados.Bairro);
            ins.ExecSQL();
        }
    });
    // Assigned after the transaction has ended without an exception, so Dados does not receive the
    // number of a city whose insert failed.
    Dados.IDCidade = idCidade;
}

} // namespace orbek
