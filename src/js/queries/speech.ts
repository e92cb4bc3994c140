// Dictation sessions.
import { gql } from "@apollo/client";

export const START_SPEECH_SESSION = gql`
  mutation StartSpeechSession($sessionId: ID!) {
    startSpeechSession(sessionId: $sessionId) {
      sessionId
    }
  }
`;

export const SEND_AUDIO_CHUNK = gql`
  mutation SendAudioChunk($sessionId: ID!, $chunk: String!) {
    sendAudioChunk(sessionId: $sessionId, chunk: $chunk)
  }
`;

export const END_SPEECH_SESSION = gql`
  mutation EndSpeechSession($sessionId: ID!) {
    endSpeechSession(sessionId: $sessionId) {
      finalTranscript
    }
  }
`;

export const SPEECH_TRANSCRIPTION = gql`
  subscription SpeechTranscription($sessionId: ID!) {
    speechTranscription(sessionId: $sessionId) {
      text
      isFinal
    }
  }
`;
