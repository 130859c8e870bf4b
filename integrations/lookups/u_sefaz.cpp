/*
 * Asks the taxpayer registry about a CNPJ and keeps the answer in XMLCadastro, either for code
 * that calls ConsultaCNPJ directly or for a user at the modal form. In the modal path
 * ConsultaNovoCNPJ stores the document, the query button runs ConsultaCNPJ and then the
 * postal-code check, and the confirm button may overwrite the registry's address with the one
 * found. _Resultado carries the outcome across these handlers. The confirm step depends on Dados
 * of the postal-code dialog still holding the address of the latest check.
 */
#include "integrations/lookups/u_sefaz.h"
#include "platform/ui/text.h"

#include "platform/ui/messages.h"
#include "platform/ui/screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

ui::FormRef<TF_SEFAZ> F_SEFAZ;

namespace {

using ui::u;

QString q(const std::string& s) { return QString::fromStdString(s); }

const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_SEFAZ"));
    setCaption(u("Consulta Cadastro"));
    setPosition(ui::FormPosition::ScreenCenter);
    resize(520, 360);
    QVBoxLayout* corpo = formLayout();

    auto* linha = new QHBoxLayout;
    LTipoDocumento = new ui::Label(this, QStringLiteral("LTipoDocumento"), u("CNPJ"));
    edDocumento = new ui::Edit(this, QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    cmbUF = new ui::ComboBox(this, QStringLiteral("cmbUF"));
    for (const char* uf : kUFs) cmbUF->addItem(QString::fromLatin1(uf));
    cmbUF->OnKeyPress = [this](QObject* s, QChar& k) { cmbUFKeyPress(s, k); };
    cxButton1 = new ui::Button(this, QStringLiteral("cxButton1"), u("&Prosseguir"));
    cxButton1->OnClick = ui::handler(this, &TF_SEFAZ::cxButton1Click);
    linha->addWidget(LTipoDocumento);
    linha->addWidget(edDocumento, 1);
    linha->addWidget(cmbUF);
    linha->addWidget(cxButton1);
    corpo->addLayout(linha);

    LProgresso = new ui::Label(this, QStringLiteral("LProgresso"),
                               u("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
    corpo->addWidget(LProgresso);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* painel = new QVBoxLayout(Panel1);
    L_nome = new ui::Label(Panel1, QStringLiteral("L_nome"));
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    L_cep = new ui::Label(Panel1, QStringLiteral("L_cep"));
    b_confirmar = new ui::Button(Panel1, QStringLiteral("b_confirmar"), u("C&onfirmar"));
    b_confirmar->setEnabled(false);
    b_confirmar->OnClick = ui::handler(this, &TF_SEFAZ::b_confirmarClick);
    for (QWidget* w : std::initializer_list<QWidget*>{L_nome, R_endereco1, R_endereco2, L_cep, b_confirmar})
        painel->addWidget(w);
    // The fixed height makes Panel1->height() a known 150 even while the panel is hidden, which
    // FormShow relies on for its subtraction.
    Panel1->setFixedHeight(150);
    Panel1->setVisible(false);
    corpo->addWidget(Panel1);
    corpo->addStretch(1);

    // Taken after the resize above, so 360: FormShow then opens the form at 360 - 150 = 210, and
    // an answer brings it back to 360.
    v_Height = height();
    _F_CEP = new TF_CEP(this);
    _F_CEP->AfterConstruction();
    OnShow = ui::handler(this, &TF_SEFAZ::FormShow);
}

// Blocks in ShowModal while the handlers update _Resultado. Setting it to -1 beforehand makes
// closing without a query return -1 rather than the result of an earlier use.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    _Resultado = -1;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(QObject*) {
    LTipoDocumento->setText(q(NomeDocumento()));
    edDocumento->setText(q(_Documento));
    Panel1->setVisible(false);
    resize(width(), v_Height - Panel1->height());
}

void TF_SEFAZ::cmbUFKeyPress(QObject*, QChar& Key) { Key = QChar(); }

void TF_SEFAZ::cxButton1Click(QObject*) {
    // A query again offers nothing of the one before: no postal-code address until this one's.
    R_endereco1->setChecked(true);
    R_endereco2->setText(QString());
    R_endereco2->setEnabled(false);
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text().toStdString());
    // Only 0 and 1 leave a registration to check; -1 falls through to the question below. With an
    // empty postal code the check is skipped and the panel offers the registry's address alone.
    if (_Resultado == 0 || _Resultado == 1) {
        progresso("Validando CEP...");
        if (!XMLCadastro.CEP.empty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso("CEP não encontrado!");
                R_endereco2->setText(u("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                // An unknown postal code replaces the registry's 0 or 1 by 3, yet the panel still
                // opens so that the registry's address can be confirmed.
                _Resultado = 3;
                break;
            case 0: {
                const TDadosCEP& d = _F_CEP->Dados;
                progresso("Escolha o endereço e clique em \"Confirmar\".");
                R_endereco2->setEnabled(true);
                R_endereco2->setText(q(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF));
                // The registry's answer stands: a registration not enabled stays 1.
                break;
            }
            case 9:
                progresso("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                          "consultar novamente.");
                _Resultado = 9;
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        Panel1->setVisible(true);
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::confirm(u("Deseja efetuar nova consulta?")) == ui::mrYes) {
        cmbUF->setFocus();
        return;
    }
    // The modal result set here just ends ShowModal; ConsultaNovoCNPJ still returns _Resultado,
    // for instance 9 after a postal-code failure.
    if (Modal()) setModalResult(ui::mrCancel);
    else Close();
}

// With the first option chosen, XMLCadastro stays as the registry filled it. The second copies
// street, district, city and state; the postal-code data has no house number, so the registry's is
// dropped rather than joined to a different street. _Resultado is left alone, so a registration
// that is not enabled still returns 1.
void TF_SEFAZ::b_confirmarClick(QObject*) {
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Numero.clear();
    }
    if (Modal()) setModalResult(ui::mrOk);
    else Close();
}

std::string TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdCNPJ: return "CNPJ";
    case TTipoDocumentoConsulta::tdIE: return "IE";
    case TTipoDocumentoConsulta::tdCPF: return "CPF";
    }
    return {};
}

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::progresso(const std::string& Texto) {
    LProgresso->setText(q(Texto));
    ui::processMessages();
}

void TF_SEFAZ::mostraCadastro() {
    const TXMLCadastro& c = XMLCadastro;
    L_nome->setText(q(c.Nome));
    R_endereco1->setText(q(c.Endereco + " " + c.Numero + " " + c.Bairro + " " + c.Cidade + "-" + c.UF));
    L_cep->setText(q(c.CEP));
}

// Works in two stages: the inner try covers the registry call, the outer one also the database
// lookups and the decision. salvaguarda is declared before the try, so it is still alive while the
// handlers run and is destroyed on return.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    SalvaguardaTransacao salvaguarda("orbek_consulta_cnpj");
    try {
        progresso("Incializando variáveis de ambiente");
        Inicializa(CodigoEmpresa);
        _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
        _Documento = CNPJ;
        progresso("Manager eDoc Consultando Sefaz");
        // The reply is kept apart from XMLCadastro, which gets just its XML, status and reason
        // until the status is known; an unexpected status thus leaves no address behind.
        TXMLCadastro resposta;
        try {
            ConsultaCadastroManager(CNPJ, UF, resposta);
            XMLCadastro.XML = resposta.XML;
            XMLCadastro.SituacaoRetorno = resposta.SituacaoRetorno;
            XMLCadastro.MotivoRetorno = resposta.MotivoRetorno;
            progresso("Analisando retorno");
            progresso("Retorno: " + resposta.SituacaoRetorno + " - " + resposta.MotivoRetorno);
        } catch (const std::exception& e) {
            XMLCadastro.SituacaoRetorno.clear();
            XMLCadastro.MotivoRetorno = e.what();
            progresso("Conexão com eDoc falhou");
            return _Resultado = -1;
        }

        if (resposta.SituacaoRetorno == "111") {
            XMLCadastro = resposta;
            XMLCadastro.CEP = FormataCEP(XMLCadastro.CEP);
            mostraCadastro();
            salvaguarda.confirma();
            // A registration status of "1" gives 0; any other text, an empty one included, gives
            // 1.
            return _Resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
        }
        if (resposta.SituacaoRetorno == "112") {
            // Several registrations came back: the customer's own state registration and the city
            // lookup go into the choice. A negative result leaves the labels as they were, though
            // XMLCadastro takes the decision's record.
            const DecisaoCadastro d =
                DecideVariosCadastros(resposta, InscricaoEstadualCliente(CNPJ), CidadePorCodigoIBGE);
            XMLCadastro = d.Cadastro;
            if (d.Resultado >= 0) mostraCadastro();
            salvaguarda.confirma();
            return _Resultado = d.Resultado;
        }
        // Any other status is no basis for a judgement, but its XML, code and reason stay in
        // XMLCadastro for the caller.
        salvaguarda.confirma();
        return _Resultado = -1;
    } catch (const std::exception& e) {
        // A failure while reading the customer's registration or the city: no answer to judge by.
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.MotivoRetorno = e.what();
        return _Resultado = -1;
    } catch (...) {
        XMLCadastro.SituacaoRetorno.clear();
        return _Resultado = -1;
    }
}

} // namespace orbek
