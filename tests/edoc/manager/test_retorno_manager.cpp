// The reading of the document manager's answers: exception answers, one document's answer line
// (fields, EPEC mark, situation mapping, recipient XML), the send post-processing with the
// contingency rules, and the status answer.
#include "edoc/manager/cliente_manager.h"

#include <gtest/gtest.h>

#include <string>

using namespace orbek;

namespace {

// A 44-digit access key with its model (characters 21-22) and emission form (character 35).
std::string chave(const std::string& modelo, char forma) {
    // The lengths are 20 + 2 + 12 + 1 + 8 + 1 = 44, which puts the model at characters 21-22 and
    // the form at 35. The last digit is a fixed 8, not calculated from the others, so these keys
    // suit only code that reads positions.
    std::string k = "35261212345678000195" + modelo + "001000012345" + std::string(1, forma) + "12345678" + "8";
    return k;
}

// One answer line: protocol, key, cStat, xMotivo, situation, then the rest of the fields.
std::string linha(const std::string& k, const std::string& cStat, const std::string& motivo, const std::string& situacao,
                  const std::string& d = "|", const std::string& cauda = "") {
    // The two delimiters in a row leave the cancellation date empty. After the series there is one
    // more delimiter, so cauda begins at the twelfth field and an empty cauda leaves the line
    // ending in a delimiter.
    return "135260000012345" + d + k + d + cStat + d + motivo + d + situacao + d + "S" + d + "a@b.com" + d + d +
           "19/12/2026 10:00:00" + d + "12345" + d + "1" + d + cauda;
}

// The description comes from a callback, so these tests need no database. The "desc " prefix shows
// whether a description went through it or was set by the code itself.
LeituraRetorno leitura(PaginaManager pagina = PaginaManager::NFe, const std::string& d = "|") {
    return LeituraRetorno{d, pagina, [](const std::string& s) { return "desc " + s; }};
}

} // namespace

TEST(ManagerException, TheNameAndTheMessageOfAnExceptionAnswerBecomeTheError) {
    struct Caso {
        std::string retorno, delimitador, erro;
    };
    // The second field is the exception's name and the third its message. The second case keeps a
    // "|" inside the message because "#" is the delimiter there, and the third uses a delimiter of
    // two characters and a name without the EspdMan prefix.
    const Caso casos[] = {
        {"txt|EspdManNFeHandleNotFoundException|msg", "|", "EspdManNFeHandleNotFoundException msg"},
        {"Erro#EspdManNFeException#Nota | não encontrada", "#", "EspdManNFeException Nota | não encontrada"},
        {"falha;;ArgumentException;;valor inválido", ";;", "ArgumentException valor inválido"},
    };
    for (const Caso& c : casos) {
        // This check takes no delimiter: it looks only at the text, so it can be used before the
        // configuration is known.
        EXPECT_TRUE(validaExceptionSemRetornarExcecao(c.retorno)) << c.retorno;
        try {
            validaException(c.retorno, c.delimitador);
            ADD_FAILURE() << "no error for " << c.retorno;
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.what(), c.erro);
        }
    }
    // The word counts in lower case too, and inside a longer field. An ordinary authorisation line
    // and a plain "OK" must pass, otherwise good answers would be raised as errors.
    EXPECT_TRUE(validaExceptionSemRetornarExcecao("x|some exception|y"));
    EXPECT_FALSE(validaExceptionSemRetornarExcecao("135|" + chave("55", '1') + "|100|Autorizado o uso|AUTORIZADA"));
    EXPECT_NO_THROW(validaException("OK|lote recebido", "|"));
}

TEST(ManagerRetorno, TheLineIsSplitOnTheConfiguredDelimiterIntoTheRecordsFields) {
    const std::string k = chave("55", '1');
    const std::string xml = "<nfeProc versao=\"4.00\"><NFe/></nfeProc>";
    // The delimiter is configurable, so the same line is read with three of them, one being two
    // characters long. None of the three occurs in the field values or in the XML.
    for (const std::string d : {"|", "#", "<>"}) {
        // The tail puts the recipient's XML behind the "XMLDEST: " mark and adds a second line.
        // Only the XML itself may be kept: neither the mark nor the text after the line break
        // belongs to it.
        const TRetornoManager r =
            lerRetornoManager(linha(k, "100", "Autorizado o uso da NF-e", "AUTORIZADA", d, d + "XMLDEST: " + xml + "\r\nlixo"),
                              42, leitura(PaginaManager::NFe, d));
        // The id is the caller's and not part of the line. The check digit, form and model that
        // follow are cut out of the access key, at characters 44, 35 and 21-22.
        EXPECT_EQ(r.id_documento, 42);
        EXPECT_EQ(r.protocolo, "135260000012345");
        EXPECT_EQ(r.chaveAcesso, k);
        EXPECT_EQ(r.digitoChaveAcesso, "8");
        EXPECT_EQ(r.formaEmissao, "1");
        EXPECT_EQ(r.modeloDocumento, "55");
        EXPECT_EQ(r.codigoRetorno, "100");
        EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NF-e");
        EXPECT_EQ(r.situacao, "A");
        EXPECT_EQ(r.descricaoSituacao, "desc A");
        EXPECT_EQ(r.eMailEnviado, "S");
        EXPECT_EQ(r.destinatariosEmail, "a@b.com");
        EXPECT_EQ(r.dataCancelamento, "");
        EXPECT_EQ(r.dataAutorizacao, "19/12/2026 10:00:00");
        EXPECT_EQ(r.numero_documento, "12345");
        EXPECT_EQ(r.serie_documento, "1");
        EXPECT_EQ(r.xmlDestinatario, xml) << d;
        EXPECT_FALSE(r.EPEC);
    }
    // A manifest's answer ends with its closing date and protocol; the NFS-e page describes the
    // situation by itself.
    const TRetornoManager m = lerRetornoManager(linha(chave("58", '1'), "132", "Encerramento homologado", "ENCERRADA", "|",
                                                      "PCANC|20/12/2026 08:00:00|935260000000001"),
                                                7, leitura(PaginaManager::MDFe));
    // The manifest's three extra fields are the tail given above, read in order: cancellation
    // protocol, closing date, closing protocol. Without an XMLDEST mark the recipient's XML stays
    // empty.
    EXPECT_EQ(m.situacao, "E");
    EXPECT_EQ(m.protocoloCancelamento, "PCANC");
    EXPECT_EQ(m.dataEncerramento, "20/12/2026 08:00:00");
    EXPECT_EQ(m.protocoloEncerramento, "935260000000001");
    EXPECT_EQ(m.xmlDestinatario, "");
    // On the NFS-e page the description is the mapped letter "A" itself; "desc A" here would mean
    // that the callback had been used.
    EXPECT_EQ(lerRetornoManager(linha(k, "100", "ok", "AUTORIZADA"), 1, leitura(PaginaManager::NFSe)).descricaoSituacao, "A");
}

TEST(ManagerRetorno, EPECIsMarkedOnlyOnModel55ByTheKeysFormDigitOrTheWord) {
    struct Caso {
        std::string modelo;
        char forma;
        std::string motivo;
        bool epec;
    };
    // On model 55 either form digit 4 or the word EPEC in the text is enough, but the word must
    // have something before it: "Evento EPEC registrado" marks the note and "EPEC registrado" does
    // not. Model 57 is never marked, whatever its digit or text.
    const Caso casos[] = {
        {"55", '4', "Rejeicao: qualquer", true},  {"57", '4', "Rejeicao: qualquer", false},
        {"55", '1', "Evento EPEC registrado", true},  {"55", '1', "EPEC registrado", false},
        {"57", '1', "Evento EPEC registrado", false},
        {"55", '1', "Ja existe EPEC para a chave", true}, {"57", '1', "Ja existe EPEC para a chave", false},
    };
    for (const Caso& c : casos) {
        // Every case is sent as REJEITADA, so the situation depends on the mark alone: "P" with it
        // and "D" without.
        const TRetornoManager r = lerRetornoManager(linha(chave(c.modelo, c.forma), "124", c.motivo, "REJEITADA"), 1, leitura());
        EXPECT_EQ(r.EPEC, c.epec) << c.modelo << c.forma << " " << c.motivo;
        // An EPEC note held by the tax authority stays in processing, never back to typing.
        EXPECT_EQ(r.situacao, c.epec ? "P" : "D") << c.modelo << c.forma << " " << c.motivo;
    }
}

TEST(ManagerRetorno, SituationMapping) {
    struct Caso {
        std::string situacao, motivo;
        bool epec;
        PaginaManager pagina;
        std::string esperado;
    };
    using P = PaginaManager;
    // The situation's name alone does not decide. A rejection normally gives "D", back to typing,
    // but texts such as "ja esta AUTORIZADO", "Duplicidade", "em processamento" or "Uso indevido"
    // hold it at "P", as the EPEC flag does. INUTILIZADA gives "D" unless the text says
    // AUTORIZADO. Names outside the mapping, like ENVIADA, come back unchanged, so callers can
    // receive more than one letter. The late issue date is the one text here that depends on the
    // page: "D" for NF-e and "P" for MDF-e.
    const Caso casos[] = {
        {"REJEITADA", "Rejeicao: NF-e ja esta AUTORIZADO o uso", false, P::NFe, "P"},
        {"REJEITADA", "Rejeicao: CNPJ do emitente invalido", false, P::NFe, "D"},
        {"Rejeitada", "Rejeicao: CNPJ do emitente invalido", true, P::NFe, "P"},
        {"INUTILIZADA", "Inutilizacao de numero homologado", false, P::NFe, "D"},
        {"INUTILIZADA", "Uso AUTORIZADO", false, P::NFe, "INUTILIZADA"},
        {"Autorizada", "Autorizado o uso da NF-e", false, P::NFe, "A"},
        {"CANCELADA", "Evento registrado", false, P::NFe, "C"},
        {"DENEGADA", "Uso Denegado", false, P::NFe, "G"},
        {"ENCERRADA", "Encerramento de MDF-e homologado", false, P::MDFe, "E"},
        {"RECEBIDA", "Lote recebido", false, P::NFe, "RECEBIDA"},
        {"RECEBIDA", "Uso autorizado em contingencia", false, P::NFe, "P"},
        {"ENVIADA", "Lote enviado", false, P::NFe, "ENVIADA"},
        {"REGISTRADA", "Registrada", false, P::NFe, "REGISTRADA"},
        {"AUTORIZADA", "Rejeicao: Duplicidade de NF-e", false, P::NFe, "P"},
        {"REJEITADA", "Rejeicao: Lote em processamento", false, P::NFe, "P"},
        {"REJEITADA", "Rejeicao: Existe CT-e ja autorizado com esta numeracao", false, P::CTe, "P"},
        {"REJEITADA", "Rejeicao: Uso indevido", false, P::NFe, "P"},
        {"REJEITADA", "Rejeicao: Data de emissao posterior a data/hora de recebimento", false, P::NFe, "D"},
        {"REJEITADA", "Rejeicao: Data de emissao posterior a data/hora de recebimento", false, P::MDFe, "P"},
    };
    // The function is called directly with the EPEC flag set by hand, so these cases do not depend
    // on how a line or a key is read.
    for (const Caso& c : casos)
        EXPECT_EQ(mapeiaSituacao(c.situacao, c.motivo, c.epec, c.pagina), c.esperado) << c.situacao << " / " << c.motivo;
}

TEST(ManagerRetorno, AFailedReadingRaisesWithItsPrefixAndNeverYieldsASituation) {
    const std::string prefixo = "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \n";
    // An empty answer, one of blanks and line breaks only, and an exception answer must all raise;
    // none may come back as an empty record that looks like a valid reading.
    for (const std::string resposta : {"", "  \r\n", "txt|EspdManNFeHandleNotFoundException|msg"}) {
        try {
            lerRetornoManager(resposta, 5, leitura());
            ADD_FAILURE() << "no error for [" << resposta << "]";
        } catch (const ErroRetornoManager& e) {
            // rfind from position 0 that returns 0 means "starts with"; what follows the prefix
            // depends on the failure.
            EXPECT_EQ(std::string(e.what()).rfind(prefixo, 0), 0u) << e.what();
            EXPECT_EQ(e.Parcial().situacao, "");
        }
    }
    // The description failing after the situation was read: the fields read stay, the situation not.
    LeituraRetorno falha = leitura();
    // The return type has to be written out: a lambda that only throws would be deduced as void
    // and would not fit a callback that returns a string.
    falha.descricao = [](const std::string&) -> std::string { throw std::runtime_error("sem conexão"); };
    try {
        lerRetornoManager(linha(chave("55", '1'), "100", "Autorizado", "AUTORIZADA"), 5, falha);
        ADD_FAILURE() << "no error";
    } catch (const ErroRetornoManager& e) {
        EXPECT_EQ(std::string(e.what()), prefixo + "sem conexão");
        // What was read before the failure stays available through Parcial(), so the protocol is
        // not lost. The situation is blanked although the line said AUTORIZADA, so a caller cannot
        // store "A" from a reading that failed.
        EXPECT_EQ(e.Parcial().protocolo, "135260000012345");
        EXPECT_EQ(e.Parcial().codigoRetorno, "100");
        EXPECT_EQ(e.Parcial().situacao, "");
        EXPECT_EQ(e.Parcial().descricaoSituacao, "");
    }
}

TEST(ManagerEnvio, ARegisteredContingencyIsProcessingWithItsCodeAndText) {
    // The fields must keep the order used in the table below, since the cases are filled by
    // position; digito is the key's emission form and codigo the code expected after the
    // treatment.
    struct Caso {
        std::string forma, cStat, motivo, situacao;
        char digito;
        std::string codigo, situacaoEsperada, descricao;
    };
    // The form alone is not enough; the answer has to confirm it. EPEC with "Recebido" becomes
    // "P", while "aguardando" keeps REGISTRADA and its own text. FS-DA passes with 999 and not
    // with 100, and CONTINGENCIA replaces its 100 with 999. With no form given, the ordinary
    // mapping applies.
    const Caso casos[] = {
        {"FS-DA", "999", "NF-e registrada em contingencia", "REGISTRADA", '5', "999", "P",
         "NFe emitida em Contingência FS-DA"},
        {"FS-DA", "100", "NF-e registrada", "REGISTRADA", '5', "100", "REGISTRADA", "NF-e registrada"},
        {"EPEC", "124", "EPEC Recebido pelo Sistema", "REGISTRADA", '4', "124", "P", "NFe emitida em Contingência EPEC"},
        {"EPEC", "124", "EPEC aguardando", "REGISTRADA", '4', "124", "REGISTRADA", "EPEC aguardando"},
        {"DPEC", "124", "DPEC recebido", "ENVIADA", '4', "124", "P", "NFe emitida em Contingência DPEC"},
        {"CONTINGENCIA", "100", "MDF-e registrada", "REGISTRADA", '2', "999", "P", "MDFe emitido em Contingência"},
        {"", "100", "Autorizado o uso", "AUTORIZADA", '1', "100", "A", "Autorizado o uso"},
    };
    for (const Caso& c : casos) {
        const std::string k = chave("55", c.digito);
        // The third argument is false, so the answer text itself is read and the query callback,
        // left empty here, must not be called.
        const TRetornoManager r = tratarRetornoEnvio(9, k, false, c.forma, linha(k, c.cStat, c.motivo, c.situacao), leitura(), {});
        EXPECT_EQ(r.id_documento, 9);
        EXPECT_EQ(r.codigoRetorno, c.codigo) << c.forma << " " << c.motivo;
        EXPECT_EQ(r.situacao, c.situacaoEsperada) << c.forma << " " << c.motivo;
        EXPECT_EQ(r.descricaoRetorno, c.descricao) << c.forma;
        // A registered contingency gets the fixed text "Processamento" and not the callback's
        // "desc P", and only then is the form of emission filled in.
        EXPECT_EQ(r.descricaoSituacao, c.situacaoEsperada == "P" ? "Processamento" : "desc " + c.situacaoEsperada);
        EXPECT_EQ(r.descricaoFormaEmissao, c.situacaoEsperada == "P" ? c.forma : "") << c.forma;
    }
}

TEST(ManagerEnvio, EPECRejected468AsksToWaitAndAReQueryAsksByTheKey) {
    const std::string k = chave("55", '4');
    const TRetornoManager r =
        tratarRetornoEnvio(3, k, false, "", linha(k, "468", "Rejeicao: NF-e com Tipo Emissao = 4, sem EPEC", "REJEITADA"),
                           leitura(), {});
    // The advice is added after a line break and the authority's own text stays in front. The
    // key's form digit 4 marks the note as EPEC, so although rejected it stays in "P" and can be
    // sent again.
    EXPECT_EQ(r.descricaoRetorno, "Rejeicao: NF-e com Tipo Emissao = 4, sem EPEC\nPor Favor Aguarde o Compartilhamento do "
                                  "Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente.");
    EXPECT_EQ(r.situacao, "P");

    // Records the key the callback is given. The answer "lote recebido" has no fields to read, so
    // the record returned can come only from this callback.
    std::string pedida;
    const ConsultaDocumento consulta = [&](const std::string& chaveAcesso) {
        pedida = chaveAcesso;
        return lerRetornoManager(linha(chaveAcesso, "100", "Autorizado o uso", "AUTORIZADA"), 3, leitura());
    };
    const TRetornoManager de_novo = tratarRetornoEnvio(3, k, true, "", "lote recebido", leitura(), consulta);
    EXPECT_EQ(pedida, k);
    EXPECT_EQ(de_novo.situacao, "A");
    EXPECT_EQ(de_novo.protocolo, "135260000012345");

    // An exception answer raises even when a contingency form is given. The prefix here speaks of
    // "esta NFe", unlike the "este documento" used when a single answer line is read.
    try {
        tratarRetornoEnvio(3, k, false, "FS-DA", "x|EspdManNFeException|falhou", leitura(), {});
        ADD_FAILURE() << "no error";
    } catch (const ErroRetornoManager& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \n", 0), 0u);
        EXPECT_EQ(e.Parcial().situacao, "");
    }
}

TEST(ManagerStatus, TheStatusAnswerGivesEnvironmentModeScanAndSefaz) {
    // The values end in different ways, with "|" or ";", and some begin with dots; all of that
    // must go. The section after the status adds lines that must not reach the last value.
    const std::string resposta = "[Status]\r\nAMBIENTE=Homologacao|\r\nMODOATUAL=EPEC;\r\nSCAN=....Inativo|\r\n"
                                 "NORMAL=....Em operacao|\r\n[Estatística]\r\nEnviadas=3";
    const StatusManager s = lerStatusManager(resposta);
    EXPECT_EQ(s.ambiente, "Homologacao");
    EXPECT_EQ(s.modo, "EPEC");
    EXPECT_EQ(s.scan, "Inativo");
    EXPECT_EQ(s.sefaz, "Em operacao");
    EXPECT_EQ(s.itemModo, 3);

    struct Caso {
        std::string modo;
        std::optional<int> item;
    };
    // Several names share one item: FSDA and FS give 1, SVCAN and SVCRS give 2. The match is
    // exact, so "normal" in lower case gives no item, and neither do an unlisted name or an empty
    // mode.
    const Caso casos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3},
                          {"normal", std::nullopt}, {"SCAN", std::nullopt}, {"", std::nullopt}};
    // Here the names stand on one line separated by spaces, so a value must also end at a blank
    // and not only at a line break.
    for (const Caso& c : casos)
        EXPECT_EQ(lerStatusManager("AMBIENTE=Producao MODOATUAL=" + c.modo + " SCAN=....x NORMAL=....y").itemModo, c.item)
            << c.modo;
}

TEST(ManagerFormulario, EveryValueIsPercentEncodedInItsOwnField) {
    // The "&" and "=" inside a value have to be encoded or the receiver would see an extra field.
    // A space becomes "+", and each accented letter gives two groups because its UTF-8 form has
    // two bytes: "ç" is %C3%A7. The fields keep the order given.
    EXPECT_EQ(montaFormulario({{"ChaveNota", "3526"}, {"Justificativa", "a&b=c ação"}, {"CNPJ", "12;3\r\n"}}),
              "ChaveNota=3526&Justificativa=a%26b%3Dc+a%C3%A7%C3%A3o&CNPJ=12%3B3%0D%0A");
    EXPECT_EQ(montaFormulario({}), "");
}
