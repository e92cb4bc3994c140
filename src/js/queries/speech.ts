// Dictation sessions.
// The operations are written in speech.graphql; the typed documents are generated from it.
export {
  StartSpeechSessionDocument as START_SPEECH_SESSION,
  SendAudioChunkDocument as SEND_AUDIO_CHUNK,
  EndSpeechSessionDocument as END_SPEECH_SESSION,
  SpeechTranscriptionDocument as SPEECH_TRANSCRIPTION,
} from "./generated/graphql";
