#include "outgoing/u_nota_avulsa.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/u_orbek.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {
TF_Nota_Avulsa* existente = nullptr;
}

TF_Nota_Avulsa* F_Nota_Avulsa() { return existente; }

TF_Nota_Avulsa::TF_Nota_Avulsa(db::Database* Banco) {
    if (Banco) Q_Nota_Saida.setDatabase(Banco);
    Q_Nota_Saida.SQL().setText(SqlNotaAvulsa());
    Q_Nota_Saida.setCachedUpdates(true);
    PreparaUpdNotaSaida(Upd_Nota_Saida);
    Q_Nota_Saida.setUpdateObject(&Upd_Nota_Saida);
    DS_Nota_Saida.setDataSet(&Q_Nota_Saida);
    DS_Nota_Saida.setAutoEdit(false);
    Q_Nota_Saida.BeforeOpen = [this](db::DataSet&) {
        ListaSituacoesNotaAvulsa(Situacoes);
        Q_Nota_Saida.ParamByName("EMPRESA").setAsFloat(Empresa);
        auto data = [this](const char* p, const std::optional<db::DateTime>& d) {
            if (d) Q_Nota_Saida.ParamByName(p).setValue(db::Value(*d));
            else Q_Nota_Saida.ParamByName(p).clear();
        };
        data("DATA_INICIAL", ADTDataInicial);
        data("DATA_FINAL", ADTDataFinal);
    };
    Q_Nota_Saida.AfterOpen = [this](db::DataSet&) {
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                              "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST"})
            if (db::Field* f = Q_Nota_Saida.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
            if (db::Field* f = Q_Nota_Saida.FindField(c)) f->setDisplayFormat("##,###,##0.000");
    };
    Q_Nota_Saida.AfterScroll = [this](db::DataSet& d) {
        Botoes = BotoesParaNota(d);
        db::Field* iss = d.FindField("INCIDE_ISS");
        Incide_ISS = iss ? iss->asFloat() : 0;
    };
    Q_Nota_Saida.AfterInsert = [this](db::DataSet& d) {
        DefaultsNotaAvulsa(d, Empresa);
        numerador_.Esquece();
    };
    existente = this;
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    if (detalhe_) delete detalhe_.data();
    if (existente == this) existente = nullptr;
}

TF_Nota_Avulsa_Detalhe* TF_Nota_Avulsa::Detalhe() {
    if (!detalhe_) detalhe_ = ui::create<TF_Nota_Avulsa_Detalhe>(nullptr, this);
    return detalhe_;
}

void TF_Nota_Avulsa::AbreNota(double CodigoEmpresa, double SequencialNotaSaida, bool ParaAbrir) {
    Empresa = CodigoEmpresa;
    Situacoes = SituacoesNotaAvulsa{};
    Situacoes.EmEmissao = ParaAbrir;
    Q_Nota_Saida.Close();
    Q_Nota_Saida.SQL().setText(SqlNotaAvulsaUmaNota(SqlNotaAvulsa()));
    Q_Nota_Saida.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(SequencialNotaSaida);
    Q_Nota_Saida.Open();
}

TF_Nota_Avulsa::Abertura TF_Nota_Avulsa::ModoAbertura() {
    if (Q_Nota_Saida.FieldByName("SITUACAO").asString() == "I") return Abertura::SomenteLeitura;
    const bool altera = B_AlteraEnabled && Botoes.Altera;
    if (Q_Nota_Saida.FieldByName("TRANSFERENCIA").asFloat() != 1)
        return altera ? Abertura::Edicao : Abertura::Consulta;
    return altera ? Abertura::EdicaoTransferencia : Abertura::ConsultaTransferencia;
}

void TF_Nota_Avulsa::B_AlteraClick() {
    const Abertura modo = ModoAbertura();
    TF_Nota_Avulsa_Detalhe* d = Detalhe();
    d->SomenteTransferencia = false;
    if (modo == Abertura::SomenteLeitura) {
        d->HabilitaTela(false);
        d->B_Sair->setEnabled(true);
        d->Novo1->setEnabled(false);
        d->Grava1->setEnabled(false);
        d->HabilitaMenus(false);
        d->MainTable = &Q_Nota_Saida;
        d->ShowModal();
        return;
    }
    if (modo == Abertura::Edicao || modo == Abertura::Consulta) {
        d->HabilitaTela(true);
        d->Novo1->setEnabled(true);
        d->Grava1->setEnabled(true);
        d->HabilitaMenus(true);
    } else {
        d->SomenteTransferencia = true;
        d->LiberaTransferencia();
    }
    if (modo == Abertura::Edicao || modo == Abertura::EdicaoTransferencia) d->AlteraRegistro(Q_Nota_Saida);
    else d->ConsultaRegistro(Q_Nota_Saida);
}

void TF_Nota_Avulsa::NumeraCategoria() {
    db::Field& categoria = Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (categoria.isNull()) return;
    const NumeracaoNotaAvulsa n =
        numerador_.Numera(*Q_Nota_Saida.database(), categoria.asFloat(), Empresa,
                          Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), Contexto);
    AplicaNumeracao(Q_Nota_Saida, n);
}

void TF_Nota_Avulsa::Grava() { GravaNotaAvulsa(Q_Nota_Saida, Contexto, numerador_.Ultima()); }

void TF_Nota_Avulsa::ImprimeNota(textprint::TextPrinter* Impressora) {
    TF_Nota_Avulsa_Detalhe* d = Detalhe();
    const db::Value seq = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    d->Q_Tributacao.Close();
    d->Q_Tributacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    d->Q_Tributacao.Open();
    if (d->Q_Tributacao.IsEmpty() && CodigoPaisEmpresa(Q_Nota_Saida.FieldByName("CODIGO_EMPRESA").asFloat()) == 55) {
        db::Query q(*Q_Nota_Saida.database());
        AbreConsulta(q, "select pkg_tributacao_saida.gera_tributacao_nota_avulsa(:nota::double precision) feito",
                     {{"nota", seq}});
        d->Q_Tributacao.Close();
        d->Q_Tributacao.Open();
    }
    const db::Value nome = LeConfiguracao("IMPRIME_NOTA_SAIDA_AVULSA");
    try {
        ExecutaRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>(nome.isNull() ? std::string() : nome.toString(),
                                                                         this, Impressora);
    } catch (const ErroCarregandoDll&) {
        ui::error(ui::u("Não foi possível executar a impressão da nota!"));
    }
}

} // namespace orbek
