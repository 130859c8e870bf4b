/*
 * Runs the generation of NF-e text for a batch of notes behind a small progress form, then shows
 * what came of it. GeraNFeFormulario creates the form, calls gerarNFe once and releases the form
 * on success and on failure. The run reports its phases through an observer that moves the form's
 * labels and gauge. Afterwards gerarNFe shows the run's message, the notes left out, the
 * conference report and the offer to open the emitter's page, in that order and each under its own
 * condition. IN-list key 2 feeds the report and is emptied last.
 */
#include "edoc/nfe/nfe_txt_tela.h"

#include "edoc/nfe/nfe_txt_relatorio.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/files/desktop_open.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <regex>

namespace orbek {

// Set by GeraNFeFormulario and tested before use in gerarNFe, which closes the progress form
// through it.
ui::FormRef<TF_NFe> F_NFe;

namespace {
using ui::u;

// Works on a copy of the label's font and sets it back, so that only the weight changes.
void negritoNFe(ui::Label* L, bool Negrito) {
    QFont f = L->font();
    f.setBold(Negrito);
    L->setFont(f);
}

// The run's phases on the form's labels and gauge.
class AcompanhamentoTelaNFe : public AcompanhamentoNFe {
public:
    // Holds a reference to the form, so it must not outlive it; gerarNFe keeps it on its stack for
    // the length of the run.
    AcompanhamentoTelaNFe(TF_NFe& Tela, bool Interativa) : tela_(Tela), interativa_(Interativa) {}
    void buscando(int Notas) override {
        // The maximum is at least 1, because a QProgressBar whose minimum and maximum are both 0
        // shows a busy indicator instead of progress.
        tela_.GaugeProgressao->setMaximum(std::max(Notas, 1));
        tela_.GaugeProgressao->setValue(0);
        tela_.lblBuscandoNFs->setText(u(Notas < 2 ? "Buscando dados da Nota Fiscal" : "Buscando dados das Notas Fiscais"));
        negritoNFe(tela_.lblBuscandoNFs, true);
        tela_.lblBuscandoNFs->setVisible(true);
        ui::processMessages();
    }
    void montando() override {
        // Outside interactive mode the step is skipped whole, so the fetching label stays bold and
        // the form is not made visible here.
        if (!interativa_) return;
        tela_.setVisible(true);
        negritoNFe(tela_.lblBuscandoNFs, false);
        negritoNFe(tela_.lblMontandoNFe, true);
        tela_.lblMontandoNFe->setVisible(true);
        ui::processMessages();
    }
    // QProgressBar ignores a value beyond its maximum, so extra steps leave the gauge full.
    void avanca() override { tela_.GaugeProgressao->setValue(tela_.GaugeProgressao->value() + 1); }
    void gravando() override {
        negritoNFe(tela_.lblMontandoNFe, false);
        negritoNFe(tela_.lblGravandoNFe, true);
        tela_.lblGravandoNFe->setVisible(true);
        ui::processMessages();
    }

private:
    TF_NFe& tela_;
    bool interativa_;
};

inline constexpr const char* kMsgTransmitirNFe = "NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?";
inline constexpr const char* kMsgPaginaEmissorInvalida =
    "O endereço do emissor de NF-e (IP e porta dos parâmetros da empresa) não é válido.";

} // namespace

std::string EnderecoEmissorNFe(const std::string& Ip, const std::string& Porta) {
    // At most 253 characters (1 + 251 + 1), with a letter or digit at both ends. Slashes, colons
    // and "@" do not match, so the host cannot bring its own path, port or user part into the
    // address.
    static const std::regex host("^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$");
    static const std::regex porta("^[0-9]{1,5}$");
    // The pattern is tested before std::stoi, which therefore sees one to five digits and cannot
    // throw. The range is still needed: "70000" and "0" both match the pattern and both give an
    // empty result.
    if (!std::regex_match(Ip, host) || !std::regex_match(Porta, porta) || std::stoi(Porta) < 1 || std::stoi(Porta) > 65535)
        return {};
    return "http://" + Ip + ":" + Porta + "/orbek-nfe/";
}

TF_NFe::TF_NFe(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_NFe"));
    setCaption(u(" Nota Fiscal Eletrônica"));
    setPosition(ui::FormPosition::ScreenCenter);
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    lblBuscandoNFs = new ui::Label(this, QStringLiteral("lblBuscandoNFs"), u("Buscando dados das Notas Fiscais"));
    lblMontandoNFe = new ui::Label(this, QStringLiteral("lblMontandoNFe"), u("Montando estrutura do arquivo NFe"));
    lblGravandoNFe = new ui::Label(this, QStringLiteral("lblGravandoNFe"), u("Gravando arquivo NFe"));
    GaugeProgressao = new QProgressBar(this);
    GaugeProgressao->setObjectName(QStringLiteral("GaugeProgressao"));
    // The labels start hidden; the observer shows each one when its phase begins.
    for (ui::Label* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) {
        l->setVisible(false);
        formLayout()->addWidget(l);
    }
    formLayout()->addWidget(GaugeProgressao);
    setClientSize(360, 120);
}

void TF_NFe::gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini, int funcaoEmissor) {
    // The clamp keeps the copy inside the array: a negative count gives an empty batch and one too
    // large stops at kMaximoNotasNFe.
    const int n = std::clamp(count, 0, static_cast<int>(kMaximoNotasNFe));
    const std::vector<double> notas(nronf.begin(), nronf.begin() + n);
    db::Database* banco = db::findDatabase(db::kDataBaseAlias);
    if (!banco) throw std::runtime_error("Conexão \"Data_Base\" não encontrada.");
    // Only funcaoEmissor 1 counts as interactive.
    AcompanhamentoTelaNFe acompanhamento(*this, funcaoEmissor == 1);
    const ResultadoGeracaoNFe r =
        ExecutaGeracaoNFe(notas, tpnf, nfini, EmpresaAtual(banco).toDouble(), *banco, &acompanhamento);
    if (!r.mensagem.empty()) ui::information(u(r.mensagem));
    negritoNFe(lblGravandoNFe, false);
    // The list of notes left out appears only for tipoEmissor 2. The key goes first in each row,
    // although the grid does not show it.
    if (r.parametros.tipoEmissor == 2 && !r.naoGeradas.empty()) {
        std::vector<std::array<std::string, 4>> matriz;
        for (const auto& s : r.naoGeradas)
            matriz.push_back({s.chave, "Nota: " + s.numero, "Série: " + s.serie, "Destinatário: " + s.destinatario});
        TF_NFe_Msg* msg = ui::create<TF_NFe_Msg>(this);
        msg->preencher_grid(matriz, static_cast<int>(matriz.size()));
        ui::showModalAndFree(msg);
    }
    // Closing must not destroy the form: the code below still uses its members, and
    // GeraNFeFormulario releases it later.
    if (F_NFe) F_NFe->Close();
    // The conference DANFE of the notes under IN-list key 2; the transmit question only when it
    // held a note.
    bool conferidas = false;
    if (funcaoEmissor == 1 && r.parametros.imprimeDanfe == 1) {
        QImage logo;
        try {
            if (const auto l = LogotipoEmpresa()) logo = *l;
        } catch (const std::exception&) {
            // A logo that cannot be read is left out of the report.
        }
        const std::shared_ptr<const report::Document> doc = RelatorioConferenciaNFe(*banco, logo);
        conferidas = doc != nullptr;
        // The preview hangs on the form's parent, since the progress form is already closed.
        if (doc) {
            if (previewRelatorio) previewRelatorio(doc);
            else MostraPreview(parentWidget(), doc);
        }
    }
    if (conferidas && r.parametros.tipoEmissor == 1) {
        if (ui::confirm(u(kMsgTransmitirNFe)) == ui::mrYes) {
            const std::string pagina = EnderecoEmissorNFe(r.parametros.ip, r.parametros.porta);
            if (pagina.empty()) ui::warning(u(kMsgPaginaEmissorInvalida));
            else files::openUrlWithDefaultHandler(ui::qs(pagina));
        }
    }
    // Emptied only here because the conference report reads the notes under this key.
    LimpaClausulaIn(2, *banco);
}

void GeraNFeFormulario(QWidget* Owner, const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                       int FuncaoEmissor) {
    TNronf nronf{};
    const std::size_t n = std::min(Notas.size(), nronf.size());
    // Checked before the form exists, so a refusal leaves nothing to release. The message spells
    // out 200 while the test uses the array's size; a change to kMaximoNotasNFe has to reach the
    // text too.
    if (Notas.size() > nronf.size()) throw Refusal("A geração da NF-e aceita no máximo 200 notas por vez.");
    std::copy_n(Notas.begin(), n, nronf.begin());
    TF_NFe* tela = ui::create<TF_NFe>(Owner);
    F_NFe = tela;
    try {
        tela->Show();
        tela->gerarNFe(nronf, static_cast<int>(n), Tpnf, Nfini, FuncaoEmissor);
    } catch (...) {
        // The rethrow skips the Release below, so each path releases the form once.
        tela->Release();
        throw;
    }
    tela->Release();
}

// ---- TF_NFe_Msg ----

TF_NFe_Msg::TF_NFe_Msg(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_NFe_Msg"));
    setCaption(u("Atenção"));
    setPosition(ui::FormPosition::ScreenCenter);
    setBorderStyle(ui::BorderStyle::Dialog);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), u("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths add up to 486 (100 + 60 + 326), just under the client width of 500 set below.
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 326);
    BitBtn_Ok = new ui::Button(this, QStringLiteral("BitBtn_Ok"), u("OK"));
    BitBtn_Dica = new ui::Button(this, QStringLiteral("BitBtn_Dica"), u("Dica >>"));
    Panel_Dica = new ui::GroupBox(this, QStringLiteral("Panel_Dica"), u("Dica"));
    Memo1 = new ui::Memo(Panel_Dica, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setText(u("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal \n"
                     "Eletrônica, por favor, verifique as seguintes situações:\n"
                     "\n"
                     "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP \n"
                     "cadastrado no sistema;\n"
                     "\n"
                     "- No cadastro de CEP verifique se o campo Cidade está preenchido;"));
    auto* dica = new QVBoxLayout(Panel_Dica);
    dica->addWidget(Memo1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn_Ok);
    botoes->addWidget(BitBtn_Dica);
    formLayout()->addWidget(Label1);
    formLayout()->addWidget(StringGrid1);
    formLayout()->addLayout(botoes);
    formLayout()->addWidget(Panel_Dica);
    BitBtn_Ok->OnClick = ui::handler(this, &TF_NFe_Msg::BitBtn_OkClick);
    BitBtn_Dica->OnClick = ui::handler(this, &TF_NFe_Msg::BitBtn_DicaClick);
    OnShow = ui::handler(this, &TF_NFe_Msg::FormShow);
    setClientSize(500, 233);
}

void TF_NFe_Msg::preencher_grid(const std::vector<std::array<std::string, 4>>& mtx_nota, int mtx_linha) {
    // The smallest of mtx_linha, the rows given and kMaximoNotasNFe wins, so mtx_linha 5 with 3
    // rows fills 3. The column index is shifted by one to pass over the key, and the table owns
    // the items it receives.
    const int linhas = std::clamp(mtx_linha, 0, static_cast<int>(std::min<std::size_t>(mtx_nota.size(), kMaximoNotasNFe)));
    StringGrid1->setRowCount(linhas);
    for (int i = 0; i < linhas; ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(i, c, new QTableWidgetItem(ui::qs(mtx_nota[static_cast<std::size_t>(i)][static_cast<std::size_t>(c + 1)])));
}

// Puts the dialog in its compact state each time it is shown: tip hidden, height 233.
void TF_NFe_Msg::FormShow(QObject*) {
    BitBtn_Dica->setFocus();
    Panel_Dica->setVisible(false);
    setFixedHeight(233);
}

void TF_NFe_Msg::BitBtn_DicaClick(QObject*) {
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents, so it
    // works as the toggle's memory. The text and height must change with it: 370 open, 233 closed.
    const bool mostrar = Panel_Dica->isHidden();
    Panel_Dica->setVisible(mostrar);
    BitBtn_Dica->setText(u(mostrar ? "Dica <<" : "Dica >>"));
    setFixedHeight(mostrar ? 370 : 233);
}

void TF_NFe_Msg::BitBtn_OkClick(QObject*) { Close(); }

} // namespace orbek
